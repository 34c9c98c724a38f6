#include <cstdio>
#include <string>

#include "machine/game_input.h"
#include "machine/key_bindings.h"
#include "sim/round.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "net/lan_addresses.h"
#include "net/packets.h"
#include "netgame/net_game.h"
#include "replay/build_id.h"
#include "program/notice.h"
#include "program/settings.h"
#include "view/screen.h"

namespace {
constexpr KeyCode MenuClick = 259;  // the first mouse button
// Rows of names or games a screen shows: as many as a game has people.
constexpr int ListRows = MaxPlayers;
constexpr int FirstRowY = 610;
constexpr int RowStep = 50;
// A row of the games found spans the picture, so that a click anywhere on it joins.
constexpr int GameRowX = -100;
constexpr int GameRowWidth = 980;
constexpr int LineX = -60;

int RowY(int row) { return FirstRowY - RowStep * row; }

bool OtherBuild(const FoundGame& found) { return found.game.build != SimulationBuildId(); }

void Host(int) {
    Command host{Command::Kind::Network, {}};
    host.line.host = true;
    QueueCommand(host);
    ShowMenu(7);
}

// Leaving the game hosted or joined here is a game of one.
void Leave(int) {
    QueueCommand(Command{Command::Kind::Play, {}});
    ShowMenu(6);
}

// Joins the game of a row. A game of another build or without a free place is not asked:
// the player is told why at once.
void JoinRow(int row) {
    if (row < 0 || std::size_t(row) >= netLobby.found.size()) return;
    const FoundGame& found = netLobby.found[std::size_t(row)];
    if (OtherBuild(found)) {
        ShowNotice(OtherVersionText);
    } else if (found.game.free == 0) {
        ShowNotice(FullText);
    } else {
        Command join{Command::Kind::Network, {}};
        join.line.join = FormatIpv4(found.at.ipv4);
        join.line.port = found.at.port;
        QueueCommand(join);
        ShowMenu(7);
    }
}

// "Ann  Skirmish  3 in, 5 free", "Bo  another version"; a game without a name shows its
// address.
void GameRowLabel(int row, char* label, std::size_t size) {
    if (row < 0 || std::size_t(row) >= netLobby.found.size()) {
        label[0] = '\0';
        return;
    }
    const FoundGame& found = netLobby.found[std::size_t(row)];
    const std::string name = found.game.name.empty() ? FormatIpv4(found.at.ipv4) : found.game.name;
    if (OtherBuild(found)) {
        std::snprintf(label, size, "%s  another version", name.c_str());
        return;
    }
    const bool skirmish = RulesFromByte(found.game.rules).mode == SkirmishMode;
    std::snprintf(label, size, "%s  %s  %d in, %d free", name.c_str(), skirmish ? "Skirmish" : "Classic", found.game.people,
                  found.game.free);
}

void FoundHeading(int, char* label, std::size_t size) {
    std::snprintf(label, size, "%s",
                  netLobby.found.empty() ? "No games found on this network" : "Games on this network");
}

void PeopleTitle(int, char* label, std::size_t size) {
    std::snprintf(label, size, "%s", netLobby.people.empty() ? "" : "In this game");
}

void PersonLine(int row, char* label, std::size_t size) {
    const bool in = row >= 0 && std::size_t(row) < netLobby.people.size();
    std::snprintf(label, size, "%s", in ? netLobby.people[std::size_t(row)].c_str() : "");
}
}  // namespace

namespace {
// Whether a game hosted here is listed by the master servers, its port opened on the router.
void SwitchInternet(int) {
    settings.internet = settings.internet ? 0 : 1;
    SaveSettings();
}

void InternetLabel(int, char* label, std::size_t size) {
    std::snprintf(label, size, "Internet: %s", settings.internet ? "on" : "off");
}
}  // namespace

int NetGameMenu::Build() {
    Menu::Build();
    Add(50, 400, "Host", Host, 0);
    Add(50, 350, "", SwitchInternet, 0, InternetLabel);
    Add(500, 400, "Join", ShowMenu, 8);
    Add(500, 350, "Back", ShowMenu, 1);
    return 1;
}

// Where the lobby's people stand: under the line on where the game stands, which is drawn
// over the picture a little above its middle (DrawNetworkStatus), in two columns of four.
constexpr int PeopleTitleY = 440;
constexpr int PersonColumns[] = {LineX, 420};
constexpr int PersonRows = ListRows / 2;
constexpr int PersonStep = 45;
constexpr int FirstPersonY = PeopleTitleY - 50;  // a row's button is 40 high

int LobbyMenu::Build() {
    Menu::Build();
    // Where the game stands is said once, over the picture; the lobby lists who is in.
    Add(LineX, PeopleTitleY, "", nullptr, 0, PeopleTitle);
    for (int row = 0; row < ListRows; ++row)
        Add(PersonColumns[row / PersonRows], FirstPersonY - PersonStep * (row % PersonRows), "", nullptr, row,
            PersonLine);
    Add(300, 120, "Back", Leave, 0);
    return 1;
}

// Fire, let go after a press seen here, starts the hosted game; with Fire on the first
// mouse button a click on a button is that button's, not a start.
bool LobbyMenu::TakeInput() {
    if (menus.sayMenus && netLobby.people != said) {
        said = netLobby.people;
        std::string line = "menu: people";
        for (std::size_t i = 0; i < said.size(); ++i) line += (i ? ", " : " ") + said[i];
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    const KeyCode fire = keyBindings.Fire;
    if (KeyDown(fire)) {
        firePressed = firePressed || fireWasUp;
        return false;
    }
    if (firePressed && netLobby.hosting && !(fire == MenuClick && PointerOnButton()))
        QueueCommand(Command{Command::Kind::Start, {}});
    firePressed = false;
    fireWasUp = true;
    return false;
}

void OpenLobby() {
    screen.menuOpen = true;
    ShowMenu(7);
}

JoinMenu::~JoinMenu() { netLobby.searching = false; }

int JoinMenu::Build() {
    Menu::Build();
    netLobby.searching = true;
    Add(LineX, 680, "", nullptr, 0, FoundHeading);
    for (int row = 0; row < ListRows; ++row)
        Add(GameRowX, RowY(row), "", JoinRow, row, GameRowLabel).width = GameRowWidth;
    Add(300, 120, "Back", ShowMenu, 6);
    return 1;
}
