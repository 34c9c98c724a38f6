#include "menu/menu.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <typeinfo>
#include <vector>

#include "program/view.h"
#include "view/game_sound.h"
#include "machine/key_bindings.h"
#include "shell/local_input.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "menu/input_menu.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "program/notice.h"
#include "view/screen.h"

namespace {
struct MenuTest : ::testing::Test {
    void SetUp() override {
        screen.menuOpen = true;
        ShowMenu(1);
    }
    void TearDown() override { CloseMenu(); }

    // Moves the cursor so that it stands on menu point (x, y), then runs one pointer pass.
    static void PointAt(int x, int y, bool click) {
        screen.cursorX = x - 387;
        screen.cursorY = y - 387;
        screen.currentMenu->HandlePointer(click);
    }
    // The hovered item's label as it is drawn now.
    static const char* Hovered() {
        if (!screen.currentMenu->hovered) return nullptr;
        screen.currentMenu->hovered->RefreshLabel();
        return screen.currentMenu->hovered->label;
    }

    SimState game;  // the game the menu is opened over
    View view;      // this machine's view of it
};
}  // namespace

TEST_F(MenuTest, PointerBoundsAreIncluded) {
    struct Case { int cx, cy; const char* hovered; } cases[] = {
        {-337, 13, "Resume"},   // lower-left corner (50, 400)
        {-137, 53, "Resume"},   // upper-right corner (250, 440)
        {-338, 13, nullptr},    // one left of it
        {-337, 54, nullptr},    // one above it
        {-136, 13, nullptr},    // one right of it
        {113, -37, "Quit"},     // (500, 350)
    };
    for (const Case& c : cases) {
        screen.currentMenu->hovered = nullptr;
        screen.cursorX = c.cx;
        screen.cursorY = c.cy;
        screen.currentMenu->HandlePointer(false);
        if (c.hovered) EXPECT_STREQ(Hovered(), c.hovered) << c.cx << "," << c.cy;
        else EXPECT_EQ(screen.currentMenu->hovered, nullptr) << c.cx << "," << c.cy;
    }
}

TEST_F(MenuTest, ClickOnResumeClosesAndMissChangesNothing) {
    screen.cursorX = -338;
    screen.cursorY = 13;
    screen.currentMenu->HandlePointer(true);
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_TRUE(screen.menuOpen);

    screen.cursorX = -337;
    screen.currentMenu->HandlePointer(true);
    EXPECT_EQ(screen.currentMenu, nullptr);
    EXPECT_FALSE(screen.menuOpen);
}

TEST_F(MenuTest, HighlightStaysOnLastItemTouched) {
    PointAt(60, 360, false);
    EXPECT_STREQ(Hovered(), "Forfeit");
    PointAt(300, 150, false);  // below the buttons
    EXPECT_STREQ(Hovered(), "Forfeit");
    game.gameState = GameOver;  // where "Forfeit" does nothing and keeps the menu
    PointAt(60, 360, true);
    HandleMenuPointer(game, view);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(MainMenu));
    EXPECT_STREQ(Hovered(), "Forfeit");
}

TEST_F(MenuTest, OptionsThenBackGivesFreshMainMenu) {
    PointAt(510, 410, true);
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(OptionsMenu));
    EXPECT_EQ(screen.currentMenu->hovered, nullptr);

    PointAt(510, 360, true);
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(MainMenu));
    EXPECT_EQ(screen.currentMenu->hovered, nullptr);
    EXPECT_EQ(screen.currentMenu->items.count, 6);
    EXPECT_TRUE(screen.menuOpen);
}

TEST_F(MenuTest, EverySubmenuLeadsBackToOptions) {
    struct Case { int x, y; const std::type_info& menu; int items; int backX, backY; } cases[] = {
        {60, 410, typeid(VideoMenu), 5, 510, 360},  // four buttons and the line of size and mode
        {510, 410, typeid(SoundMenu), 5, 310, 310},
        {60, 360, typeid(InputMenu), 7, 310, 260},
    };
    for (const Case& c : cases) {
        ShowMenu(2);
        PointAt(c.x, c.y, true);
        ASSERT_NE(screen.currentMenu, nullptr);
        EXPECT_EQ(typeid(*screen.currentMenu), c.menu);
        EXPECT_EQ(screen.currentMenu->items.count, c.items);
        PointAt(c.backX, c.backY, true);
        ASSERT_NE(screen.currentMenu, nullptr);
        EXPECT_EQ(typeid(*screen.currentMenu), typeid(OptionsMenu));
    }
}

TEST_F(MenuTest, QuitAsksTheProgramToEndAndUnknownMenuIsIgnored) {
    PointAt(510, 360, true);
    Message msg;
    ASSERT_TRUE(PeekMessage(&msg, true));
    EXPECT_EQ(msg.id, MsgQuit);
    EXPECT_EQ(msg.wParam, 0u);

    Menu* menu = screen.currentMenu;
    ShowMenu(0);
    ShowMenu(10);
    EXPECT_EQ(screen.currentMenu, menu);
}

TEST(MenuItemTest, LongLabelIsCutAndNullActionDoesNothing) {
    char longText[100];
    std::memset(longText, 'a', sizeof longText - 1);
    longText[99] = '\0';
    MenuItem item(0, 0, longText, nullptr, 7);
    EXPECT_EQ(std::strlen(item.label), 63u);
    item.Activate();
}

TEST_F(MenuTest, ALineOfTextIsNeitherHighlightedNorClicked) {
    ShowMenu(3);
    PointAt(260, 290, true);  // on the Video menu's line of size and mode
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(VideoMenu));
    EXPECT_EQ(screen.currentMenu->hovered, nullptr);
}

// The Sound menu's four buttons step the two volumes within 0..10, show the levels in
// their labels and keep them in "options.cfg".
TEST_F(MenuTest, SoundMenuStepsVolumesShowsThemAndKeepsThem) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sound_menu";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    settings = Settings{};
    settings.sfxVolume = 9;
    settings.musicVolume = 1;
    ShowMenu(4);
    struct Step { int x, y, clicks; int sfx, music; const char* sfxLabel; const char* musicLabel; } steps[] = {
        {60, 410, 3, 10, 1, "sfx+ 10", "music+ 1"},   // sfx+ stops at 10
        {60, 360, 4, 6, 1, "sfx- 6", "music- 1"},
        {510, 360, 2, 6, 0, "sfx+ 6", "music+ 0"},    // music- stops at 0
        {510, 410, 1, 6, 1, "sfx- 6", "music- 1"},
    };
    for (const Step& s : steps) {
        for (int i = 0; i < s.clicks; ++i) PointAt(s.x, s.y, true);
        EXPECT_EQ(settings.sfxVolume, s.sfx);
        EXPECT_EQ(settings.musicVolume, s.music);
        // The labels, as drawn now, show the levels; find those of the matching kind.
        bool sfxShown = false, musicShown = false;
        for (int i = 0; i < screen.currentMenu->items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
            item->RefreshLabel();
            const char* label = item->label;
            sfxShown = sfxShown || std::strcmp(label, s.sfxLabel) == 0;
            musicShown = musicShown || std::strcmp(label, s.musicLabel) == 0;
        }
        EXPECT_TRUE(sfxShown && musicShown) << s.sfxLabel << " / " << s.musicLabel;
    }
    LoadSettings();
    EXPECT_EQ(settings.sfxVolume, 6);
    EXPECT_EQ(settings.musicVolume, 1);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
    settings = Settings{};
}

// Moving onto an item sounds once, clicking sounds once; resting on an item is quiet.
TEST_F(MenuTest, HoverAndClickAreHeardOnce) {
    menuSounds.Clear();
    PointAt(60, 360, false);  // onto "Forfeit"
    PointAt(70, 370, false);  // still on it
    ASSERT_EQ(menuSounds.count, 1);
    EXPECT_EQ(menuSounds.events[0].id, SoundMenuHover);
    PointAt(70, 370, true);
    ASSERT_EQ(menuSounds.count, 2);
    EXPECT_EQ(menuSounds.events[1].id, SoundMenuClick);
    menuSounds.Clear();
}

namespace {
// A clock moved by hand, so that the notices of one case are gone before the next.
struct HandClock : Clock {
    std::uint32_t now = 0;
    std::uint32_t Now() override { return now; }
    void Sleep(std::uint32_t ms) override { now += ms; }
};

// Runs in a folder of its own with a clock moved by hand.
struct FolderAndClock : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        old = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("menu-files-" + std::to_string(getpid()) + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        // The hand clock goes on from the system's, so that notices shown before by other
        // tests in this process run out with the rest.
        clock.now = TimeMs();
        SetClock(&clock);
    }
    void TearDown() override {
        // Notices shown here run out before the hand clock goes: the next test's clock
        // starts from the system's again, which may lie before this one's.
        LetNoticesRunOut();
        ShownNotices();
        SetClock(nullptr);
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
        settings = Settings{};
        keyBindings = KeyBindings{};
        MenuTest::TearDown();
    }
    // Lets every notice shown so far run out.
    void LetNoticesRunOut() { clock.now += 60000; }

    HandClock clock;
    std::filesystem::path old, dir;
};

std::string Words(std::initializer_list<std::int32_t> words) {
    std::string bytes;
    for (std::int32_t w : words) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(static_cast<std::uint32_t>(w) >> (8 * i));
    }
    return bytes;
}
}  // namespace

// The Options menu's three switches: each click steps its own setting, shows it in the
// label at once and keeps it in "options.cfg"; a full round of clicks leaves every setting
// as it began.
TEST_F(FolderAndClock, OptionSwitchesStepShowAndKeepTheirSetting) {
    struct Step { const char* label; const char* saved; };
    struct Case {
        const char* item;
        int x, y;
        const char* first;
        std::vector<Step> steps;
    } cases[] = {
        {"mode", 310, 310, "Mode: Classic", {{"Mode: Skirmish", "game_mode=1"}, {"Mode: Classic", "game_mode=0"}}},
        {"skill", 310, 260, "Skill: Rookie",
         {{"Skill: Veteran", "pilot_skill=1"}, {"Skill: Ace", "pilot_skill=2"}, {"Skill: Rookie", "pilot_skill=0"}}},
        {"replays", 310, 210, "Replays: on", {{"Replays: off", "keep_replays=0"}, {"Replays: on", "keep_replays=1"}}},
        // The corner of the mode's button, (300, 300) to (500, 340), is on it.
        {"mode at its corner", 499, 339, "Mode: Classic",
         {{"Mode: Skirmish", "game_mode=1"}, {"Mode: Classic", "game_mode=0"}}},
    };
    for (const Case& c : cases) {
        ShowMenu(2);
        PointAt(c.x, c.y, false);
        EXPECT_STREQ(Hovered(), c.first) << c.item;
        for (const Step& step : c.steps) {
            PointAt(c.x, c.y, true);
            EXPECT_EQ(typeid(*screen.currentMenu), typeid(OptionsMenu)) << c.item;
            EXPECT_STREQ(Hovered(), step.label) << c.item;
            std::ifstream in("options.cfg");
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_NE(text.str().find(step.saved), std::string::npos) << c.item << ": " << text.str();
        }
        const Settings fresh;
        EXPECT_EQ(settings.gameMode, fresh.gameMode) << c.item;
        EXPECT_EQ(settings.pilotSkill, fresh.pilotSkill) << c.item;
        EXPECT_EQ(settings.keepReplays, fresh.keepReplays) << c.item;
    }
}

// Every kind of change the player makes, where its file cannot be written (the temporary
// files are folders, which no one can open for writing, root included): the new value
// holds for this run, and one notice on screen and one line on standard error say why.
TEST_F(FolderAndClock, ChangesThatCannotBeSavedStayAndSaySo) {
    std::filesystem::create_directory("options.cfg.tmp");
    std::filesystem::create_directory("keycfg.cfg.tmp");
    // The system's own words for a folder opened to be written: "Is a directory" on Linux,
    // "Permission denied" on Windows.
    errno = 0;
    EXPECT_EQ(std::fopen("options.cfg.tmp", "wb"), nullptr);
    const std::string why = std::strerror(errno);
    const std::string settingsNotice = "Settings could not be saved to options.cfg: " + why;
    const std::string keysNotice = "Key bindings could not be saved to keycfg.cfg: " + why;
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool()> holds;
        std::string notice;
    } cases[] = {
        {"volume", [] { ShowMenu(4); PointAt(60, 360, true); }, [] { return settings.sfxVolume == 9; }, settingsNotice},
        {"mode", [] { ShowMenu(2); PointAt(310, 310, true); }, [] { return settings.gameMode == 1; }, settingsNotice},
        {"screen size", [] { ShowMenu(3); PointAt(60, 360, true); }, [] { return settings.screenWidth == 800; },
         settingsNotice},
        {"key", [] { BindKey(4, 33); }, [] { return keyBindings.Fire == 33; },
         keysNotice},
    };
    for (const Case& c : cases) {
        LetNoticesRunOut();
        settings = Settings{};
        testing::internal::CaptureStderr();
        c.make();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.notice + "\n") << c.change;
        EXPECT_TRUE(c.holds()) << c.change;
        EXPECT_EQ(ShownNotices(), std::vector<std::string>{c.notice}) << c.change;
    }
    EXPECT_FALSE(std::filesystem::exists("options.cfg"));
    EXPECT_FALSE(std::filesystem::exists("keycfg.cfg"));

    // The same failure again shows its notice anew, not twice, and notices run out by
    // themselves: five seconds on, the key notice is gone and the renewed one stays.
    ShowMenu(4);
    PointAt(60, 360, true);
    clock.now += 5000;
    PointAt(60, 360, true);
    EXPECT_EQ(ShownNotices(), (std::vector<std::string>{keysNotice, settingsNotice}));
    clock.now += 5000;
    EXPECT_EQ(ShownNotices(), std::vector<std::string>{settingsNotice});
    LetNoticesRunOut();
    EXPECT_TRUE(ShownNotices().empty());
}

// "Forfeit" gives the round up only where the simulation takes it: the host's person in a
// game whose rounds the host starts. Everyone else is told so, keeps the menu, and sends
// no forfeit.
TEST_F(FolderAndClock, ForfeitIsTheHostsAlone) {
    struct Case {
        const char* who;
        int person;
        bool watching;
        int nextRoundDelay;
        bool gives;
    } cases[] = {
        {"host", 0, false, 0, true},
        {"joiner", 1, false, 0, false},
        {"joiner waiting for a seat", 2, true, 0, false},
        {"first joiner of a dedicated host", 0, false, 500, false},
    };
    for (const Case& c : cases) {
        LetNoticesRunOut();
        game.gameState = Playing;
        game.playerCount = 3;
        game.nextRoundDelay = c.nextRoundDelay;
        view.playerIndex = c.person;
        view.watching = c.watching;
        screen.menuOpen = true;
        ShowMenu(1);
        testing::internal::CaptureStderr();
        PointAt(60, 360, true);
        HandleMenuPointer(game, view);  // where the choice is weighed, after the tick
        const std::string said = testing::internal::GetCapturedStderr();
        const bool forfeits = (ReadPlayerInput().commands & InputForfeit) != 0;
        EXPECT_EQ(forfeits, c.gives) << c.who;
        EXPECT_EQ(screen.currentMenu == nullptr, c.gives) << c.who;
        const std::vector<std::string> told =
            c.gives ? std::vector<std::string>{} : std::vector<std::string>{OnlyHostForfeitsText};
        EXPECT_EQ(ShownNotices(), told) << c.who;
        EXPECT_EQ(said, c.gives ? "" : std::string(OnlyHostForfeitsText) + "\n") << c.who;
    }
}

// A short or damaged "keycfg.cfg" is read as it is; the actions it leaves without a key or
// button are named at start-up, with where to set them.
TEST_F(FolderAndClock, ActionsWithoutAKeyAreNamedAtStartUp) {
    const std::string setThem = " have no key: set them in Options > Input";
    const std::string gesture = "Gesture has no key: delete keycfg.cfg to get the default keys back";
    struct Case {
        const char* file;
        std::string bytes;
        std::int32_t fire;
        std::vector<std::string> notices;
    } cases[] = {
        {"defaults", Words({17, 31, 32, 30, 259, 57, 260}), 259, {}},
        {"cut after Brake", Words({17, 31}), 0, {"Fire, AltFire, HardRight and HardLeft" + setThem, gesture}},
        {"empty", "", 0, {"Fire, AltFire, HardRight, HardLeft, Boost and Brake" + setThem, gesture}},
        // A mouse axis, a controller's axis and a code past the last controller; the
        // negative pattern word is replaced as always.
        {"codes no key has", Words({17, 31, 32, 30, 256, 276, 276 + 44 * 32, -5}), 256,
         {"Fire and AltFire" + setThem, gesture}},
        {"one binding past the others", Words({17, 31, 32, 30, 259, 1 << 20, 260}), 259,
         {"AltFire has no key: set one in Options > Input"}},
    };
    for (const Case& c : cases) {
        LetNoticesRunOut();
        std::ofstream("keycfg.cfg", std::ios::binary) << c.bytes;
        LoadKeyBindings();
        EXPECT_EQ(keyBindings.Fire, c.fire) << c.file;
        testing::internal::CaptureStderr();
        WarnOfActionsWithoutKeys();
        std::string lines;
        for (const std::string& n : c.notices) lines += n + "\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), lines) << c.file;
        EXPECT_EQ(ShownNotices(), c.notices) << c.file;
    }
}
