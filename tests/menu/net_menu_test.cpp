// The Net game menus: where they lead, what they show of the lobby record the main loop
// fills, and the requests they leave for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "machine/key_bindings.h"
#include "shell/local_input.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "net/lan_addresses.h"
#include "replay/build_id.h"
#include "program/notice.h"
#include "tests/combat/sim_harness.h"
#include "view/screen.h"

namespace {

constexpr KeyCode MouseButton = 259;
constexpr KeyCode Space = 57;

FoundGame Game(const char* name, std::uint8_t people, std::uint8_t free, std::uint64_t build = SimulationBuildId()) {
    return FoundGame{LanAddress{0x7F000001, 28420}, GameAnnouncement{build, 28420, 0x01, people, free, name}, 0, -1};
}

struct NetMenuTest : ::testing::Test {
    void SetUp() override {
        netLobby = NetLobby{};
        TakeCommand();
        keyBindings = KeyBindings{};
        keyBindings.Fire = MouseButton;
        screen.menuOpen = true;
        ShowMenu(1);
    }
    void TearDown() override {
        CloseMenu();
        netLobby = NetLobby{};
        TakeCommand();
        keyBindings = KeyBindings{};
    }

    // One tick of the menu as the game runs it, with the pointer on menu point (x, y).
    void Tick(int x, int y) {
        screen.cursorX = x - 387;
        screen.cursorY = y - 387;
        HandleLocalInput();
        HandleMenuPointer(sim, simView);
    }
    // A press and a release of `key` at (x, y), a tick each.
    void Press(KeyCode key, int x, int y) {
        input.Press(key);
        Tick(x, y);
        input.Release(key);
        Tick(x, y);
    }
    void Click(int x, int y) { Press(MouseButton, x, y); }

    // Every label of the current menu as it reads now, empty ones left out.
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 0; i < screen.currentMenu->items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
            item->RefreshLabel();
            if (item->label[0]) labels.push_back(item->label);
        }
        return labels;
    }
    static bool Shows(const std::string& label) {
        const std::vector<std::string> labels = Labels();
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }

    FakeInput input;
};

TEST_F(NetMenuTest, NetGameLeadsToHostingAndJoiningAndBack) {
    Click(310, 310);
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(NetGameMenu));
    EXPECT_EQ(TakeCommand().kind, Command::Kind::None);

    Click(510, 410);  // Join: the loop looks for games while the list is shown
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(JoinMenu));
    EXPECT_TRUE(netLobby.searching);
    Click(310, 130);  // Back
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(NetGameMenu));
    EXPECT_FALSE(netLobby.searching);

    Click(60, 410);  // Host
    EXPECT_EQ(TakeCommand().kind, Command::Kind::Network);
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(LobbyMenu));
    Click(310, 130);  // Back leaves the game
    EXPECT_EQ(TakeCommand().kind, Command::Kind::Play);
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(NetGameMenu));

    Click(510, 360);  // Back
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(MainMenu));

    // Escape closing the Join menu ends the search too.
    ShowMenu(8);
    EXPECT_TRUE(netLobby.searching);
    CloseMenu();
    EXPECT_FALSE(netLobby.searching);
}

// An address typed in the Join menu: a click on its entry, the keys, Enter joins it; a wrong
// one is said and kept to be mended; Escape stops typing and keeps the Join menu open.
TEST_F(NetMenuTest, JoinATypedAddress) {
    constexpr KeyCode Enter = 28, Escape = 1, Backspace = 14, Colon = 39, Letter = 30;
    struct Key { KeyCode code; char c; };
    auto Keys = [](const std::string& text) {
        std::vector<Key> keys;
        for (char c : text) keys.push_back({c == ':' ? Colon : Letter, c});
        return keys;
    };
    const struct {
        const char* what;
        std::vector<Key> keys;
        const char* join;  // null: no join asked
        std::uint16_t port;
        const char* label;  // the entry's label after
    } cases[] = {
        {"an address and port", Keys("203.0.113.7:5000"), "203.0.113.7", 5000, "Join an address..."},
        {"a host name at the game port", Keys("game-host.example"), "game-host.example", 28420, "Join an address..."},
        {"mended with Backspace", [&] { auto k = Keys("10.0.0.99"); k.push_back({Backspace, 0}); return k; }(),
         "10.0.0.9", 28420, "Join an address..."},
        {"no character from a key", {{Letter, 0}, {Letter, '/'}, {Letter, ' '}}, nullptr, 0, "Join an address..."},
        // Last: a wrong address stays, to be mended.
        {"a port out of range", Keys("10.0.0.9:70000"), nullptr, 0, "Address: 10.0.0.9:70000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowMenu(8);
        Click(0, 210);  // the entry
        EXPECT_TRUE(Shows("Address: _"));
        for (const Key& key : c.keys) {
            input.Type(key.code, key.c);
            Tick(0, 210);
        }
        input.Type(Enter, '\r');
        Tick(0, 210);
        const Command join = TakeCommand();
        if (c.join) {
            EXPECT_EQ(join.kind, Command::Kind::Network);
            EXPECT_EQ(join.line.join, c.join);
            EXPECT_EQ(join.line.port, c.port);
            EXPECT_EQ(typeid(*screen.currentMenu), typeid(LobbyMenu));
            continue;
        }
        EXPECT_EQ(join.kind, Command::Kind::None);
        ASSERT_EQ(typeid(*screen.currentMenu), typeid(JoinMenu));
        EXPECT_TRUE(Shows(c.label));
        const std::vector<std::string> notices = ShownNotices();
        EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const std::string& n) {
            return n.rfind("The address needs ADDRESS or ADDRESS:PORT", 0) == 0;
        }));
        // Escape while typing stops typing, and the menu stays.
        Click(0, 210);
        input.Type(Escape, 27);
        Tick(0, 210);
        input.events.clear();
        Tick(0, 210);
        EXPECT_EQ(typeid(*screen.currentMenu), typeid(JoinMenu));
        EXPECT_TRUE(Shows(c.label));
    }
}

TEST_F(NetMenuTest, JoinListsTheGamesFoundAndJoinsTheOneClicked) {
    ShowMenu(8);
    EXPECT_TRUE(Shows("No games found on this network"));
    Click(100, 630);  // where the first game would be
    EXPECT_EQ(screen.currentMenu->hovered, nullptr) << "an empty row is no button";
    EXPECT_EQ(TakeCommand().kind, Command::Kind::None);

    netLobby.found = {Game("Ann", 3, 5), Game("Bo", 1, 7, SimulationBuildId() + 1), Game("Cy", 8, 0), Game("", 1, 1)};
    netLobby.found[2].game.rules = 0;
    netLobby.found[3].at.ipv4 = 0xC0A80114;
    EXPECT_EQ(Labels(), (std::vector<std::string>{"No master server named: set master= in options.cfg",
                                                  "Games on this network", "Ann  Skirmish  3 in, 5 free",
                                                  "Bo  another version", "Cy  Classic  8 in, 0 free",
                                                  "192.168.1.20  Skirmish  1 in, 1 free", "Join an address...", "Back"}));
    // With a master named, the internet's games come in the same list, with their round trip
    // once they answered.
    netLobby.mastersNamed = true;
    netLobby.found[0].roundTripMs = 12;
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Games on this network or the internet", "Ann  Skirmish  3 in, 5 free  12 ms",
                                                  "Bo  another version", "Cy  Classic  8 in, 0 free",
                                                  "192.168.1.20  Skirmish  1 in, 1 free", "Join an address...", "Back"}));

    // A game of another build or without a free place says so and is not asked.
    Click(700, 580);
    EXPECT_EQ(TakeCommand().kind, Command::Kind::None);
    Click(-90, 530);
    EXPECT_EQ(TakeCommand().kind, Command::Kind::None);
    const std::vector<std::string> notices = ShownNotices();
    for (const char* text : {"This host runs another version of Corvelane", "This game is full"})
        EXPECT_NE(std::find(notices.begin(), notices.end(), text), notices.end()) << text;
    ASSERT_EQ(typeid(*screen.currentMenu), typeid(JoinMenu));

    // A row anywhere across the picture joins its game and shows the game joined.
    Click(870, 630);
    const Command join = TakeCommand();
    EXPECT_EQ(join.kind, Command::Kind::Network);
    EXPECT_EQ(join.line.join, FormatIpv4(netLobby.found[0].at.ipv4));
    EXPECT_EQ(join.line.port, netLobby.found[0].at.port);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(LobbyMenu));
}

// A game that leaves the list under the pointer leaves no button behind.
TEST_F(NetMenuTest, ARowThatEmptiesIsNoLongerAButton) {
    netLobby.found = {Game("Ann", 1, 7), Game("Bo", 1, 7)};
    ShowMenu(8);
    Tick(100, 580);
    ASSERT_NE(screen.currentMenu->hovered, nullptr);
    netLobby.found.pop_back();
    Click(100, 580);
    EXPECT_EQ(TakeCommand().kind, Command::Kind::None);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(JoinMenu));
}

// The lobby lists who is in; where the game stands (for a host, that fire starts it) is
// the line over the picture, which the lobby does not repeat.
TEST_F(NetMenuTest, TheLobbyShowsWhoIsIn) {
    netLobby.status = "Joining 192.168.1.20";
    ShowMenu(7);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Back"}));
    netLobby.people = {"Ann", "Bo"};
    EXPECT_EQ(Labels(), (std::vector<std::string>{"In this game", "Ann", "Bo", "Back"}));
    netLobby.hosting = true;
    netLobby.status = "Hosting on port 28420";
    netLobby.people.push_back("Cy");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"In this game", "Ann", "Bo", "Cy", "Back"}));
}

// A program driving the game (--say-menus) reads who the lobby lists from one line each
// time that changes, and nothing while it stays the same.
TEST_F(NetMenuTest, TheLobbySaysWhoIsInWhenAsked) {
    struct Step {
        std::vector<std::string> people;
        const char* said;
    };
    const Step steps[] = {
        {{}, ""},
        {{"Mia"}, "menu: people Mia\n"},
        {{"Mia"}, ""},
        {{"Mia", "Max"}, "menu: people Mia, Max\n"},
        {{"Max"}, "menu: people Max\n"},
        {{}, "menu: people\n"},
    };
    ShowMenu(7);
    menus.sayMenus = true;
    for (const Step& step : steps) {
        netLobby.people = step.people;
        ::testing::internal::CaptureStderr();
        Tick(0, 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), step.said) << step.people.size() << " people";
    }
    menus.sayMenus = false;
    netLobby.people = {"Cy"};
    ::testing::internal::CaptureStderr();
    Tick(0, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Fire let go after a press seen in the lobby starts the hosted game; a click on a button
// is the button's, a press made before the lobby opened starts nothing, and a joiner's
// fire asks nothing.
TEST_F(NetMenuTest, FireStartsTheHostedGame) {
    struct Case {
        const char* what;
        KeyCode fire;
        bool hosting;
        int x, y;
        bool heldBefore;
        Command::Kind byFire, byClick;  // asked as Fire is let go, and by the click after
    } cases[] = {
        {"a key", Space, true, 310, 130, false, Command::Kind::Start, Command::Kind::None},
        {"the mouse off every button", MouseButton, true, 600, 250, false, Command::Kind::Start, Command::Kind::None},
        {"the mouse on Back", MouseButton, true, 310, 130, false, Command::Kind::None, Command::Kind::Play},
        {"held since before", Space, true, 600, 250, true, Command::Kind::None, Command::Kind::None},
        {"a joiner", Space, false, 600, 250, false, Command::Kind::None, Command::Kind::None},
    };
    for (const Case& c : cases) {
        keyBindings.Fire = c.fire;
        netLobby.hosting = c.hosting;
        ShowMenu(7);
        if (!c.heldBefore) Tick(c.x, c.y);
        input.Press(c.fire);
        Tick(c.x, c.y);
        input.Release(c.fire);
        HandleLocalInput();
        EXPECT_EQ(TakeCommand().kind, c.byFire) << c.what;
        HandleMenuPointer(sim, simView);
        EXPECT_EQ(TakeCommand().kind, c.byClick) << c.what;
    }
}

}  // namespace
