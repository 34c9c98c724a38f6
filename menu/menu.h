#pragma once

#include <string>
#include <vector>

#include "menu/entity_list.h"
#include "menu/menu_item.h"

// One screen of buttons. The menu owns its items; at most one menu exists at a time, the
// current one, which gets the pointer input and is drawn over the game.
class Menu {
public:
    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    virtual ~Menu();

    // The base version empties the item list the first time it runs and returns 1; each
    // menu calls it first and then appends its items.
    virtual int Build();
    // The highlight under the hovered item, then every label.
    virtual void Draw();
    // Finds the items under the cursor; with click set, activates them. The hovered item
    // stays when the cursor leaves every item.
    virtual void HandlePointer(bool click);
    // Frees every item.
    virtual void Clear();
    // Runs before the game looks at Escape and the menu's pointer in a tick; true while
    // the menu takes every key and button for itself (waiting for a key to bind).
    virtual bool TakeInput();
    // The menu Escape goes back to (a number for ShowMenu), or 0 when it closes the menu.
    virtual int EscapeTo() const;

    EntityList items;
    MenuItem* hovered = nullptr;
    bool built = false;

protected:
    MenuItem& Add(int x, int y, const char* label, MenuItem::Action action, int argument,
                  MenuItem::LiveLabel live = nullptr);
    // A dark panel behind the menu from (left, bottom) to (right, top) in menu
    // coordinates, for a menu that lists lines over the game: nothing of the game shows
    // through them.
    void Backdrop(int left, int bottom, int right, int top);
    // True when the pointer stands on a button: an item with an action and a label.
    bool PointerOnButton();

private:
    int backdrop[4] = {};  // left, bottom, right, top; none while empty
};

// What "Forfeit" says on a machine whose forfeit would give nothing up.
inline constexpr const char* OnlyHostForfeitsText = "Only the host can forfeit";

class MainMenu : public Menu {
public:
    int Build() override;
};

class OptionsMenu : public Menu {
public:
    int Build() override;
};

class VideoMenu : public Menu {
public:
    int Build() override;
};

class SoundMenu : public Menu {
public:
    int Build() override;
};

class InputMenu : public Menu {
public:
    ~InputMenu() override;
    int Build() override;
    bool TakeInput() override;
};

// Network play: hosting or joining a game.
class NetGameMenu : public Menu {
public:
    int Build() override;
    int EscapeTo() const override { return 1; }
};

// The game hosted or joined here: who is in and, for the host, that fire starts it. Where
// the game stands is the line over the picture (DrawNetworkStatus), not the menu's.
class LobbyMenu : public Menu {
public:
    int Build() override;
    // Takes fire for the host's start; with sayMenus, says who is in whenever that changed.
    bool TakeInput() override;

private:
    bool fireWasUp = false;    // Fire seen up since the menu opened
    bool firePressed = false;  // pressed since, not yet let go
    std::vector<std::string> said;  // the people last said
};

// The games found on this network and through the master servers, one row each, joined by
// a click; and an address typed to join (a click on its entry, the address, Enter).
class JoinMenu : public Menu {
public:
    ~JoinMenu() override;
    int Build() override;
    int EscapeTo() const override { return 6; }
    // While the address is typed, takes every key: characters of an address, Backspace,
    // Enter to join, Escape or a mouse button to stop typing.
    bool TakeInput() override;
};

// The kept replays, newest first, a row each (its date, mode, people and length); a click
// plays one, or says why it cannot be played.
class ReplaysMenu : public Menu {
public:
    int Build() override;
    int EscapeTo() const override { return 1; }
};
// Reads the kept replays and opens the Replays menu on its first page.
void ShowReplays(int);
// Leaves the replay shown for a fresh game of this machine's one person, back where the
// replay was begun: the Replays list opens again when it was chosen there, and the menu
// closes when the command line asked for it.
void LeaveReplay(int);

// How the menus are shown, and what they chose for the game to weigh.
struct Menus {
    // When set (--say-menus), each menu that opens or closes and each item chosen is one
    // line on standard error ("menu: Main", "menu: closed", "menu: chose Host"), and so is
    // each change of the people a lobby lists ("menu: people Mia, Max"), for programs that
    // drive the game and must know where its menus stand and what they show.
    bool sayMenus = false;
    // Set while a replay is shown: its main menu offers only what applies to it, Resume,
    // Leave replay, Options and Quit.
    bool replayMenus = false;
    // Set while the replay shown was chosen in the Replays list: leaving it opens the list
    // again.
    bool replayLeavesToList = false;
    // "Forfeit" was clicked: the shell weighs it against the game after the pointer pass
    // (HandleMenuPointer) and clears it.
    bool forfeitChosen = false;
};
extern Menus menus;

// Replaces the current menu by a new, built menu of class n (1 main, 2 options, 3 video,
// 4 sound, 5 input, 6 net game, 7 the game hosted or joined, 8 join, 9 replays). Any other number
// changes nothing.
void ShowMenu(int n);
// Destroys the current menu and closes the menu.
void CloseMenu();
// Opens the menu on the lobby (menu 7): a network game begun from the command line shows
// who is in as one begun from the menu does.
void OpenLobby();
