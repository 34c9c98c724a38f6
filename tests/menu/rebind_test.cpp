// Choosing keys in the Input menu, through the game tick and the real input plug-in fed
// with SDL events: keys, mouse buttons and a virtual controller.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "machine/game_input.h"
#include "sim/game_state.h"
#include "shell/local_input.h"
#include "sim/combat/weapon.h"
#include "machine/key_bindings.h"
#include "menu/menu.h"
#include "tests/combat/sim_harness.h"
#include "tests/input/sdl_fixture.h"
#include "view/screen.h"

namespace {
namespace fs = std::filesystem;

constexpr KeyCode Escape = 1;
constexpr KeyCode D = 32;
constexpr KeyCode F = 33;
constexpr KeyCode Space = 57;
constexpr KeyCode PadButton4 = 276 + 12 + 3;  // the first controller's fourth button

class Rebind : public InputDevices {
protected:
    void SetUp() override {
        InputDevices::SetUp();
        old = fs::current_path();
        dir = fs::temp_directory_path() /
              ("rebind-" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);

        ResetSimulation();
        PlaceCrafts(2);
        machine.inputSubsystem = input;
        sim.gameState = Playing;
        screen.menuOpen = true;
        ShowMenu(5);
    }
    void TearDown() override {
        CloseMenu();
        machine.inputSubsystem = nullptr;
        ReleaseSimulation();
        fs::current_path(old);
        fs::remove_all(dir);
        InputDevices::TearDown();
    }

    // One main-loop tick: the plug-in's poll, then the game's tick.
    void Tick() {
        SDL_PumpEvents();
        input->Poll();
        PlayTick();
    }
    void Press(KeyCode key) {
        Key(key, true);
        Tick();
        Key(key, false);
        Tick();
    }
    // A click of the first mouse button at menu point (x, y), held for two ticks.
    void ClickAt(int x, int y) {
        screen.cursorX = x - 387;
        screen.cursorY = y - 387;
        Button(0, true);
        Tick();
        Tick();
        Button(0, false);
        Tick();
    }
    void PadButton(bool down) {
        SDL_JoystickSetVirtualButton(SdlFixture::stick, 3, down ? SDL_PRESSED : SDL_RELEASED);
        Tick();
    }
    // The label of the item at menu point (x, y), as it is drawn now.
    static std::string Label(int x, int y) {
        for (int i = 0; screen.currentMenu && i < screen.currentMenu->items.count; ++i) {
            MenuItem* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
            if (item->x == x && item->y == y) {
                item->RefreshLabel();
                return item->label;
            }
        }
        return "";
    }
    static std::int32_t FileWord(int offset) {
        std::ifstream in("keycfg.cfg", std::ios::binary);
        std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
        if (b.size() != 92) return -1;
        return static_cast<std::int32_t>(b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 |
                                         std::uint32_t(b[offset + 3]) << 24);
    }

    fs::path old, dir;
};

TEST_F(Rebind, ClickOnFireThenFBindsFAndWritesTheFile) {
    EXPECT_EQ(Label(50, 400), "Fire: Mouse0");
    EXPECT_EQ(Label(500, 350), "Boost: W");
    ClickAt(60, 410);
    EXPECT_EQ(Label(50, 400), "Fire: press a key");
    Press(F);
    EXPECT_EQ(keyBindings.Fire, F);
    EXPECT_EQ(FileWord(16), F);
    EXPECT_EQ(FileWord(0), 17);  // the rest of the block as it was
    EXPECT_EQ(Label(50, 400), "Fire: F");

    // The first mouse button is free now: a click on "Brake" waits again, and a press of
    // that button binds it; its release clicks nothing.
    ClickAt(510, 310);
    EXPECT_EQ(Label(500, 300), "Brake: press a key");
    ClickAt(510, 310);
    EXPECT_EQ(keyBindings.Brake, 259);
    EXPECT_EQ(Label(500, 300), "Brake: Mouse0");
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(InputMenu));
}

TEST_F(Rebind, AKeyOfAnotherBindingIsSwapped) {
    struct Case { int x, y; KeyCode key; std::int32_t KeyBindings::*chosen, KeyBindings::*other; KeyCode was; };
    const Case cases[] = {
        {500, 350, Space, &KeyBindings::Boost, &KeyBindings::AltFire, 17},  // Boost takes Space
        {50, 300, D, &KeyBindings::HardLeft, &KeyBindings::HardRight, 30},  // HardLeft takes D
    };
    for (const Case& c : cases) {
        const KeyCode wanted = keyBindings.*c.other;
        ClickAt(c.x + 10, c.y + 10);
        Press(c.key);
        EXPECT_EQ(keyBindings.*c.chosen, wanted);
        EXPECT_EQ(keyBindings.*c.other, c.was);
    }
    // The Gesture button, which has no item, is one of the seven: Fire on the second mouse
    // button gives Gesture the first.
    ClickAt(60, 410);
    Button(1, true);
    Tick();
    Button(1, false);
    Tick();
    EXPECT_EQ(keyBindings.Fire, 260);
    EXPECT_EQ(keyBindings.Gesture, 259);
    EXPECT_EQ(FileWord(24), 259);
}

TEST_F(Rebind, EscapeCancelsAndKeepsTheMenuOpen) {
    ClickAt(60, 410);
    Key(Escape, true);
    Tick();
    Tick();
    Key(Escape, false);
    Tick();
    Tick();
    EXPECT_EQ(keyBindings.Fire, 259);
    EXPECT_EQ(Label(50, 400), "Fire: Mouse0");
    EXPECT_TRUE(screen.menuOpen);
    ASSERT_NE(screen.currentMenu, nullptr);
    EXPECT_EQ(typeid(*screen.currentMenu), typeid(InputMenu));
    EXPECT_FALSE(fs::exists("keycfg.cfg"));  // nothing changed, nothing written

    // Without a wait, Escape closes the menu as always.
    Press(Escape);
    EXPECT_FALSE(screen.menuOpen);
}

TEST_F(Rebind, ControllerButtonBoundThenFires) {
    ClickAt(60, 410);
    PadButton(true);
    PadButton(false);
    EXPECT_EQ(keyBindings.Fire, PadButton4);
    EXPECT_EQ(Label(50, 400), "Fire: Pad 1 Button 4");
    Press(Escape);
    ASSERT_FALSE(screen.menuOpen);

    // In play the button fires as the mouse button did: charge while held, shots on release.
    Craft& player = sim.crafts[0];
    PadButton(true);
    EXPECT_GE(player.primary.chargeCount, 1);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    PadButton(false);
    EXPECT_EQ(int(sim.projectiles.size()), 2);
}
}  // namespace
