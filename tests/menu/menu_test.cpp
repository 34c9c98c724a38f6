#include "menu/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <typeinfo>

#include "game/game_state.h"
#include "game/local_input.h"
#include "game/settings.h"
#include "game/sound_events.h"
#include "platform/window.h"

namespace {
struct MenuTest : ::testing::Test {
    void SetUp() override {
        menuOpen = true;
        ShowMenu(1);
    }
    void TearDown() override { CloseMenu(); }

    // Moves the cursor so that it stands on menu point (x, y), then runs one pointer pass.
    static void PointAt(int x, int y, bool click) {
        cursorX = x - 387;
        cursorY = y - 387;
        currentMenu->HandlePointer(click);
    }
    // The hovered item's label as it is drawn now.
    static const char* Hovered() {
        if (!currentMenu->hovered) return nullptr;
        currentMenu->hovered->RefreshLabel();
        return currentMenu->hovered->label;
    }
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
        currentMenu->hovered = nullptr;
        cursorX = c.cx;
        cursorY = c.cy;
        currentMenu->HandlePointer(false);
        if (c.hovered) EXPECT_STREQ(Hovered(), c.hovered) << c.cx << "," << c.cy;
        else EXPECT_EQ(currentMenu->hovered, nullptr) << c.cx << "," << c.cy;
    }
}

TEST_F(MenuTest, ClickOnResumeClosesAndMissChangesNothing) {
    cursorX = -338;
    cursorY = 13;
    currentMenu->HandlePointer(true);
    ASSERT_NE(currentMenu, nullptr);
    EXPECT_TRUE(menuOpen);

    cursorX = -337;
    currentMenu->HandlePointer(true);
    EXPECT_EQ(currentMenu, nullptr);
    EXPECT_FALSE(menuOpen);
}

TEST_F(MenuTest, HighlightStaysOnLastItemTouched) {
    PointAt(60, 360, false);
    EXPECT_STREQ(Hovered(), "Forfeit");
    PointAt(300, 300, false);  // between the buttons
    EXPECT_STREQ(Hovered(), "Forfeit");
    gameState = GameOver;      // where "Forfeit" does nothing and keeps the menu
    PointAt(60, 360, true);
    EXPECT_EQ(typeid(*currentMenu), typeid(MainMenu));
    EXPECT_STREQ(Hovered(), "Forfeit");
}

TEST_F(MenuTest, OptionsThenBackGivesFreshMainMenu) {
    PointAt(510, 410, true);
    ASSERT_NE(currentMenu, nullptr);
    EXPECT_EQ(typeid(*currentMenu), typeid(OptionsMenu));
    EXPECT_EQ(currentMenu->hovered, nullptr);

    PointAt(510, 360, true);
    ASSERT_NE(currentMenu, nullptr);
    EXPECT_EQ(typeid(*currentMenu), typeid(MainMenu));
    EXPECT_EQ(currentMenu->hovered, nullptr);
    EXPECT_EQ(currentMenu->items.count, 4);
    EXPECT_TRUE(menuOpen);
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
        ASSERT_NE(currentMenu, nullptr);
        EXPECT_EQ(typeid(*currentMenu), c.menu);
        EXPECT_EQ(currentMenu->items.count, c.items);
        PointAt(c.backX, c.backY, true);
        ASSERT_NE(currentMenu, nullptr);
        EXPECT_EQ(typeid(*currentMenu), typeid(OptionsMenu));
    }
}

TEST_F(MenuTest, ModeItemSwitchesTheModeAndKeepsItInTheSettingsFile) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("menu-mode-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    auto saved = [] {
        std::ifstream in("options.cfg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    ShowMenu(2);
    PointAt(310, 310, false);
    EXPECT_STREQ(Hovered(), "Mode: Classic");
    PointAt(310, 310, true);
    EXPECT_EQ(settings.gameMode, 1);
    EXPECT_NE(saved().find("game_mode=1"), std::string::npos);
    PointAt(310, 310, false);
    EXPECT_STREQ(Hovered(), "Mode: Skirmish");
    EXPECT_EQ(typeid(*currentMenu), typeid(OptionsMenu));
    PointAt(499, 339, true);  // the corner of (300, 300) to (500, 340)
    EXPECT_EQ(settings.gameMode, 0);
    EXPECT_NE(saved().find("game_mode=0"), std::string::npos);

    fs::current_path(old);
    fs::remove_all(dir);
    settings = Settings{};
}

TEST_F(MenuTest, QuitAsksTheProgramToEndAndUnknownMenuIsIgnored) {
    PointAt(510, 360, true);
    Message msg;
    ASSERT_TRUE(PeekMessage(&msg, true));
    EXPECT_EQ(msg.id, MsgQuit);
    EXPECT_EQ(msg.wParam, 0u);

    Menu* menu = currentMenu;
    ShowMenu(0);
    ShowMenu(6);
    EXPECT_EQ(currentMenu, menu);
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
    ASSERT_NE(currentMenu, nullptr);
    EXPECT_EQ(typeid(*currentMenu), typeid(VideoMenu));
    EXPECT_EQ(currentMenu->hovered, nullptr);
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
        for (int i = 0; i < currentMenu->items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(currentMenu->items.Get(i));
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
    soundEventsOn = true;
    soundEventCount = 0;
    PointAt(60, 360, false);  // onto "Forfeit"
    PointAt(70, 370, false);  // still on it
    ASSERT_EQ(soundEventCount, 1);
    EXPECT_EQ(soundEvents[0].id, SoundMenuHover);
    PointAt(70, 370, true);
    ASSERT_EQ(soundEventCount, 2);
    EXPECT_EQ(soundEvents[1].id, SoundMenuClick);
    soundEventsOn = false;
    soundEventCount = 0;
}
