#include <cstdio>
#include <string>

#include "machine/game_input.h"
#include "machine/keep_choices.h"
#include "machine/key_bindings.h"
#include "sim/round.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "net/lan_addresses.h"
#include "net/packets.h"
#include "netgame/net_game.h"
#include "program/command_line.h"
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
// The right end of a list's backdrop, within the picture at 4:3.
constexpr int MenuRight = 890;
constexpr int AddressY = 200;
constexpr int NoMasterY = 725;
constexpr KeyCode EscapeKey = 1, BackspaceKey = 14, EnterKey = 28, KeypadEnterKey = 156;
constexpr KeyCode KeyboardCodes = 256;  // the codes of keys; above them mouse and controller buttons
constexpr std::size_t MaxTypedBytes = 253 + 6;  // a host name and ":PORT"

// The address typed in the Join menu, from its opening.
struct TypedAddress {
    bool typing = false;
    std::string text;
    KeyCode held = 0;  // the key that ended typing, until let go
};
TypedAddress typed;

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

// Joins the address typed, or says what it needs.
void JoinTyped() {
    Command join{Command::Kind::Network, {}};
    std::string problem;
    if (!TakeJoinAddress(typed.text, join.line, problem)) {
        ShowNotice("The address " + problem);
        return;
    }
    typed = TypedAddress{};
    QueueCommand(join);
    ShowMenu(7);
}

void StartTyping(int) { typed.typing = true; }

void AddressLabel(int, char* label, std::size_t size) {
    if (typed.typing)
        std::snprintf(label, size, "Address: %s_", typed.text.c_str());
    else if (!typed.text.empty())
        std::snprintf(label, size, "Address: %s", typed.text.c_str());
    else
        std::snprintf(label, size, "Join an address...");
}

void NoMasterLabel(int, char* label, std::size_t size) {
    std::snprintf(label, size, "%s", netLobby.mastersNamed ? "" : "No master server named: set master= in options.cfg");
}

// "Ann  Skirmish  3 in, 5 free  12 ms", "Bo  another version"; a game without a name shows
// its address, one a master lists that has not answered yet no round trip.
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
    const std::string roundTrip = found.roundTripMs >= 0 ? "  " + std::to_string(found.roundTripMs) + " ms" : "";
    std::snprintf(label, size, "%s  %s  %d in, %d free%s", name.c_str(), skirmish ? "Skirmish" : "Classic",
                  found.game.people, found.game.free, roundTrip.c_str());
}

void FoundHeading(int, char* label, std::size_t size) {
    const char* where = netLobby.mastersNamed ? "on this network or the internet" : "on this network";
    std::snprintf(label, size, "%s %s", netLobby.found.empty() ? "No games found" : "Games", where);
}

void PeopleTitle(int, char* label, std::size_t size) {
    std::snprintf(label, size, "%s", netLobby.people.empty() ? "" : "In this game");
}

void PersonLine(int row, char* label, std::size_t size) {
    const bool in = row >= 0 && std::size_t(row) < netLobby.people.size();
    std::snprintf(label, size, "%s", in ? netLobby.people[std::size_t(row)].c_str() : "");
}

// "Join at 192.168.1.5:28420", then "or at ..." for each further address.
void AddressLine(int row, char* label, std::size_t size) {
    const bool in = row >= 0 && std::size_t(row) < netLobby.addresses.size();
    std::snprintf(label, size, "%s%s", !in ? "" : row == 0 ? "Join at " : "or at ",
                  in ? netLobby.addresses[std::size_t(row)].c_str() : "");
}
}  // namespace

namespace {
// Whether a game hosted here is listed by the master servers, its port opened on the router.
void SwitchInternet(int) {
    settings.internet = settings.internet ? 0 : 1;
    KeepSettings();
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
// Where others join a hosted game: below the people, beside Back.
constexpr int LobbyAddressRows = 2;
constexpr int FirstAddressY = 210;
constexpr int AddressStep = 45;

int LobbyMenu::Build() {
    Menu::Build();
    Backdrop(LineX - 20, FirstPersonY - PersonStep * (PersonRows - 1) - 10, MenuRight, PeopleTitleY + 40);
    // Where the game stands is said once, over the picture; the lobby lists who is in.
    Add(LineX, PeopleTitleY, "", nullptr, 0, PeopleTitle);
    for (int row = 0; row < ListRows; ++row)
        Add(PersonColumns[row / PersonRows], FirstPersonY - PersonStep * (row % PersonRows), "", nullptr, row,
            PersonLine);
    for (int row = 0; row < LobbyAddressRows; ++row)
        Add(LineX, FirstAddressY - AddressStep * row, "", nullptr, row, AddressLine);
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

JoinMenu::~JoinMenu() {
    netLobby.searching = false;
    typed.typing = false;
}

int JoinMenu::Build() {
    Menu::Build();
    Backdrop(GameRowX - 10, RowY(ListRows - 1) - 10, MenuRight, 730);
    netLobby.searching = true;
    typed = TypedAddress{};
    Add(LineX, NoMasterY, "", nullptr, 0, NoMasterLabel);
    Add(LineX, 680, "", nullptr, 0, FoundHeading);
    for (int row = 0; row < ListRows; ++row)
        Add(GameRowX, RowY(row), "", JoinRow, row, GameRowLabel).width = GameRowWidth;
    Add(LineX, AddressY, "", StartTyping, 0, AddressLabel).width = GameRowWidth;
    Add(300, 120, "Back", ShowMenu, 6);
    return 1;
}

bool JoinMenu::TakeInput() {
    if (typed.held != 0) {
        if (!KeyDown(typed.held)) typed.held = 0;
        return true;
    }
    if (!typed.typing) return false;
    const KeyCode pressed = TakeFirstPress();
    const char c = LastCharacter();
    if (pressed == 0) return true;
    if (pressed == EnterKey || pressed == KeypadEnterKey || pressed == EscapeKey || pressed >= KeyboardCodes) {
        typed.typing = false;
        typed.held = pressed;
        if (pressed == EnterKey || pressed == KeypadEnterKey) JoinTyped();
    } else if (pressed == BackspaceKey) {
        if (!typed.text.empty()) typed.text.pop_back();
    } else if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                c == ':') &&
               typed.text.size() < MaxTypedBytes) {
        typed.text += c;
    }
    return true;
}
