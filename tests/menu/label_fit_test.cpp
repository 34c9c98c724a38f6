// Every label of every menu that ShowMenu builds, in every state the game can put it in,
// at 640 x 480, 1024 x 768 and 1280 x 960: inside the picture, clear of every other label
// and every other button, and still of a readable size. The text boxes come from the
// glyphs of the game's own font at each size. Menus, items and settings are found by
// walking what the game has, so items added later are checked as they are.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program/view.h"
#include "view/craft_names.h"
#include "view/game_font.h"
#include "view/person_names.h"
#include "view/score_table.h"
#include "view/scoreboard.h"
#include "sim/sim_state.h"
#include "machine/game_input.h"
#include "sim/game_state.h"
#include "shell/local_input.h"
#include "view/network_status.h"
#include "machine/key_bindings.h"
#include "program/settings.h"
#include "menu/input_menu.h"
#include "menu/menu.h"
#include "menu/menu_layout.h"
#include "menu/net_lobby.h"
#include "net/packets.h"
#include "codec/text.h"
#include "replay/build_id.h"
#include "machine/video_mode.h"
#include "shell/replay_controls.h"
#include "machine/kept_replays.h"
#include "replay/replay_format.h"
#include "view/world/terrain.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "view/replay_tag.h"
#include "view/screen.h"

namespace {

constexpr int PictureHeights[] = {480, 768, 960};

// The picture in menu coordinates: 0 to 768 upwards, centred on 384 across at 4:3.
constexpr float PictureLeft = 384.0f - 384.0f * 4.0f / 3.0f;
constexpr float PictureRight = 384.0f + 384.0f * 4.0f / 3.0f;

struct Box {
    float left, right, bottom, top;
};

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string Describe(const Box& b) {
    std::ostringstream s;
    s << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
    return s.str();
}

// The numbers of the menus ShowMenu builds.
std::vector<int> MenuNumbers() {
    std::vector<int> numbers;
    for (int n = 0; n <= 64; ++n) {
        CloseMenu();
        ShowMenu(n);
        if (screen.currentMenu) numbers.push_back(n);
    }
    CloseMenu();
    return numbers;
}

// Each setting of "options.cfg" at every value the file accepts among a generous set of
// candidates, the others at their defaults.
std::vector<Settings> SettingStates() {
    std::vector<int> candidates;
    for (int v = -1; v <= 20; ++v) candidates.push_back(v);
    for (const ScreenSize& s : ScreenSizes) {
        candidates.push_back(s.width);
        candidates.push_back(s.height);
    }
    candidates.push_back(16384);
    std::vector<Settings> states{Settings{}};
    std::istringstream lines(FormatSettings(Settings{}));
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(0, line.find('='));
        for (int v : candidates) {
            std::string problems;
            const Settings s = ParseSettings(name + "=" + std::to_string(v) + "\n", problems);
            if (problems.empty()) states.push_back(s);
        }
    }
    return states;
}

class LabelFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { machine.inputSubsystem = GetInterface(); }
    static void TearDownTestSuite() {
        machine.inputSubsystem = nullptr;
        ReleaseInterface();
    }
    void SetUp() override {
        // Without the font every box would be empty and nothing could overlap.
        const TextBox w = MeasureText("W", BaseFontHeight);
        ASSERT_GT(w.right - w.left, 0) << "no font: BORG9.ttf in the working folder";
        numbers = MenuNumbers();
        ASSERT_GE(numbers.size(), 5u);
        settings = Settings{};
        LoadDefaultKeys();
    }
    void TearDown() override {
        CloseMenu();
        settings = Settings{};
        netLobby = NetLobby{};
        LoadDefaultKeys();
    }

    static void LoadDefaultKeys() {
        keyBindings = KeyBindings{};
        const std::int32_t defaults[BindingCount] = {17, 31, 32, 30, 259, 57, 260};
        for (int b = 0; b < BindingCount; ++b) *BindingAt(b) = defaults[b];
    }
    static void BindAll(KeyCode code) {
        for (int b = 0; b < BindingCount; ++b) *BindingAt(b) = code;
    }

    // Checks every menu in the state the game is in now; `prepare` runs on each menu
    // after it is built (to make an item wait for a key, say).
    void CheckMenus(const std::string& state, const std::function<void(Menu&)>& prepare = nullptr) {
        for (int n : numbers) {
            CloseMenu();
            ShowMenu(n);
            ASSERT_NE(screen.currentMenu, nullptr);
            if (prepare) prepare(*screen.currentMenu);
            for (int height : PictureHeights) CheckCurrentMenu(state + ", menu " + std::to_string(n), height);
        }
    }

    void CheckCurrentMenu(const std::string& where, int height) {
        Menu& menu = *screen.currentMenu;
        std::vector<Box> labels, buttons;
        std::vector<std::string> texts;
        for (int i = 0; i < menu.items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(menu.items.Get(i));
            item->RefreshLabel();
            const LabelPlace p = PlaceLabel(menu, *item, height);
            labels.push_back({p.left, p.right, p.bottom, p.top});
            buttons.push_back({float(item->x), float(item->x + item->width), float(item->y),
                               float(item->y + item->height)});
            texts.push_back(item->label);
            // A label shrunk to nothing would pass every other check.
            if (p.fontHeight * 3 < FontHeightFor(height) && item->label[0])
                Fail(where, height, "\"" + texts.back() + "\" shrunk to " + std::to_string(p.fontHeight) + " pixels");
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Box& l = labels[i];
            if (l.left < PictureLeft || l.right > PictureRight || l.bottom < 0.0f || l.top > 768.0f)
                Fail(where, height, "\"" + texts[i] + "\" " + Describe(l) + " leaves the picture");
            for (std::size_t j = 0; j < labels.size(); ++j) {
                if (i == j) continue;
                if (Overlap(l, labels[j]) || Overlap(l, buttons[j]))
                    Fail(where, height, "\"" + texts[i] + "\" " + Describe(l) + " runs into \"" + texts[j] + "\" " +
                                            Describe(labels[j]) + " / button " + Describe(buttons[j]));
            }
        }
    }

    void Fail(const std::string& where, int height, const std::string& what) {
        // The first few are enough to see what went wrong.
        if (++failures <= 10) ADD_FAILURE() << where << ", picture height " << height << ": " << what;
    }

    std::vector<int> numbers;
    int failures = 0;
};

TEST_F(LabelFit, EverySettingValue) {
    for (const Settings& s : SettingStates()) {
        settings = s;
        CheckMenus(FormatSettings(s));
    }
}

// Every binding at every code, named as the player would see it: the longest key and
// controller names included.
TEST_F(LabelFit, EveryKeyName) {
    std::vector<KeyCode> codes{INT_MIN, INT_MAX};
    for (KeyCode c = -1; c <= 276 + 44 * 32; ++c) codes.push_back(c);
    for (KeyCode code : codes) {
        BindAll(code);
        CheckMenus("every binding " + std::to_string(code));
    }
}

// An item waiting for its key shows the prompt, beside the longest names of the others.
TEST_F(LabelFit, KeyPromptBesideTheLongestNames) {
    KeyCode longest = 0;
    std::size_t longestLength = 0;
    for (KeyCode c = 0; c <= 276 + 44 * 32; ++c) {
        char name[64];
        KeyName(c, name, sizeof name);
        if (std::strlen(name) > longestLength) {
            longest = c;
            longestLength = std::strlen(name);
        }
    }
    BindAll(longest);
    int prompts = 0;
    for (int waiting = 0;; ++waiting) {
        bool found = false;
        CheckMenus("item " + std::to_string(waiting) + " waiting for a key", [&](Menu& menu) {
            int seen = 0;
            for (int i = 0; i < menu.items.count; ++i) {
                MenuItem* item = static_cast<MenuItem*>(menu.items.Get(i));
                if (item->action != ChooseKey || seen++ != waiting) continue;
                const std::string before = item->label;
                item->Activate();
                item->RefreshLabel();
                EXPECT_NE(before, item->label) << "no prompt shown";
                found = true;
                ++prompts;
            }
        });
        if (!found) break;
    }
    EXPECT_GE(prompts, 6);
}

// The network menus with every list at its longest: a game and a person in every row, each
// with the longest name of the widest letters, the widest counts and round trip, the host's
// addresses at their widest and the longest line the loop shows of where a game stands.
TEST_F(LabelFit, NetworkListsAtTheirFullest) {
    const std::string longest(MaxNameBytes, 'W');
    for (int i = 0; i < MaxPlayers; ++i) {
        const GameAnnouncement game{SimulationBuildId() + (i % 3 == 1), 28420, 0x01, std::uint8_t(i),
                                    std::uint8_t(MaxPlayers - i), longest};
        netLobby.found.push_back(FoundGame{LanAddress{0x7F000001, 28420}, game, 0, 999});
        netLobby.people.push_back(std::string(MaxNameBytes, 'M'));
    }
    netLobby.found.push_back(
        FoundGame{LanAddress{0xC6FBFCFD, 28420}, GameAnnouncement{SimulationBuildId(), 1, 1, 8, 0, ""}, 0, -1});
    netLobby.hosting = true;
    // Addresses as wide as any (15 characters), only shown: nothing is sent to them.
    netLobby.addresses = {"198.251.252.253:65535", "198.251.252.253:65535 (internet)"};
    CheckMenus("every row full");
    // The lobby is shown under the line on where the game stands: none of its labels runs
    // into that line's band.
    ShowMenu(7);
    for (int height : PictureHeights) {
        for (int i = 0; i < screen.currentMenu->items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
            item->RefreshLabel();
            const LabelPlace p = PlaceLabel(*screen.currentMenu, *item, height);
            const Box band{PictureLeft, PictureRight, (NetworkStatusBottom + 1.0f) * 384.0f,
                           (NetworkStatusTop + 1.0f) * 384.0f};
            if (item->label[0] && Overlap({p.left, p.right, p.bottom, p.top}, band))
                Fail("the lobby", height, "\"" + std::string(item->label) + "\" runs into the network status line");
        }
    }
    // The ninth game has no row; moved to the first, it shows its address at its widest.
    netLobby.found.front() = netLobby.found.back();
    CheckMenus("a game without a name first");
}

// The table of places (the standings' and the scoreboard's) at its widest and longest: every
// craft in use, each person named with the longest name of the widest letter, the round
// trip column shown. It fits across the picture at half the display's font height or more,
// and its last row stays above the bottom; a person's name over their craft fits across
// the picture. The scoreboard of a game of ten craft takes four fifths of the width at
// most, at two thirds of the display's font height or more.
TEST_F(LabelFit, TableOfPlacesAndNamesOverCraftAtTheirWidest) {
    SimState s;
    s.craftCount = MaxCrafts;
    s.playerCount = MaxPlayers;
    const std::string longest(MaxNameBytes, 'W');
    View view;
    for (int p = 0; p < MaxPlayers; ++p) {
        view.personNames[p] = longest;
        view.personRoundTripMs[p] = 9999;
    }
    view.playerIndex = 1;
    constexpr float PanelMargin = 0.05f;  // on each side of the table
    constexpr float HighestHeadings = 0.68f;
    for (int height : PictureHeights) {
        const int fontHeight = ScoreTable::FontHeightIn(s, view, height);
        EXPECT_GE(fontHeight * 2, FontHeightFor(height)) << "picture height " << height;
        const float unit = 2.0f / float(height);
        const ScoreTable table(s, view, [&](const char* text) { return float(MeasureText(text, fontHeight).right) * unit; });
        EXPECT_LE(table.Width() + 2.0f * PanelMargin, 8.0f / 3.0f) << "picture height " << height;
        EXPECT_GE(table.LastRowY(HighestHeadings) - float(fontHeight) * unit, -1.0f) << "picture height " << height;
        const TextBox name = MeasureText(longest.c_str(), NameFontHeight(height));
        EXPECT_LE(float(name.right - name.left) * unit, 8.0f / 3.0f) << "picture height " << height;
    }

    SimState ten;
    ten.craftCount = 10;
    for (int height : PictureHeights) {
        const int fontHeight = ScoreTable::FontHeightIn(ten, View{}, height, ScoreboardShare);
        EXPECT_GE(fontHeight * 3, FontHeightFor(height) * 2) << "picture height " << height;
        const float unit = 2.0f / float(height);
        const ScoreTable table(ten, View{},
                               [&](const char* text) { return float(MeasureText(text, fontHeight).right) * unit; });
        EXPECT_LE(table.Width() + 2.0f * PanelMargin, 0.8f * 8.0f / 3.0f) << "picture height " << height;
    }
}

// The Replays menu with every page full: twenty replays of eight people, a day long, or
// that cannot be played, on the middle page with both page buttons shown.
TEST_F(LabelFit, ReplaysListAtItsFullest) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("label-fit-replays-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    keptReplayFolder.path = folder.string();
    ReplayHeader header;
    header.people = header.players = MaxPlayers;
    header.rules = 1;  // Skirmish
    header.world = terrain.level.SimulationHash();
    std::vector<std::uint8_t> bytes = replay::EncodeHeader(header);
    // An end block of the longest session, without its ticks: its length reads, it does not play.
    replay::BlockHead end{std::uint16_t(replay::kEndPayloadBytes), 0, 0};
    std::uint8_t total[4];
    for (int i = 0; i < 4; ++i) total[i] = std::uint8_t((replay::kMaxTicks - 1) >> (8 * i));
    end.check = replay::BlockCheck(replay::kMaxTicks - 1, end, total);
    const auto head = replay::EncodeHead(end);
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), total, total + 4);
    for (int i = 0; i < KeptReplayCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2026-12-14_02-36-%02d_%d.crv", i, 9999 - i);
        std::ofstream out(folder / name, std::ios::binary);
        if (i % 3)
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        else
            out << "not a replay";
    }
    ShowReplays(0);
    for (int i = 0; i < screen.currentMenu->items.count; ++i) {
        auto* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
        item->RefreshLabel();
        if (std::string(item->label) == "Older") {
            item->Activate();
            break;
        }
    }
    CheckMenus("every replay row full");
    ShowMenu(9);
    int rows = 0;
    for (int i = 0; i < screen.currentMenu->items.count; ++i) {
        auto* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
        item->RefreshLabel();
        rows += std::string(item->label).find("8 people  23:59:59") != std::string::npos;
        rows += std::string(item->label).find("cannot be played") != std::string::npos;
    }
    EXPECT_EQ(rows, 9);
    keptReplayFolder.path.clear();
    std::filesystem::remove_all(folder);
}

// A replay's tag at its longest (a day of play), its states, its end and the lines of its keys fit
// between the picture's left edge and its middle at a readable size.
TEST_F(LabelFit, ReplayTagAtItsLongest) {
    const std::string tag = ReplayTagText(8640000, 8640000);
    std::vector<std::pair<std::string, bool>> lines{{tag, true}};  // a line, and whether of the tag's size
    for (KeyCode key : {PauseKey, HalfSpeedKey, DoubleSpeedKey, FourfoldSpeedKey}) {
        ReplayControls controls;
        controls.Read([key](KeyCode k) { return k == key; });
        lines.emplace_back(controls.State(), true);
    }
    lines.emplace_back(ReplayOverLine, true);
    for (const char* key : ReplayKeyLines) lines.emplace_back(key, false);
    const float room = ReplayTagRight - ReplayTagLeft;
    for (int height : PictureHeights) {
        const float unit = 2.0f / float(height);
        for (const auto& [text, large] : lines) {
            const int fontHeight = large ? ReplayTagFontHeight(text.c_str(), height)
                                         : ReplayKeysFontHeight(text.c_str(), height);
            const TextBox box = MeasureText(text.c_str(), fontHeight);
            EXPECT_GE(fontHeight * 2, FontHeightFor(height)) << text << ", picture height " << height;
            EXPECT_LE(float(box.right + OutlineFor(fontHeight)) * unit, room) << text << ", picture height " << height;
        }
    }
}

}  // namespace
