// Rounds through the game tick: the end by score, "Forfeit", the next round on a fire
// release, and the menu click that must not come from a press made elsewhere.
#include "program/settings.h"
#include "sim/round.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "sim/game_state.h"
#include "machine/key_bindings.h"
#include "sim/player_control.h"
#include "menu/menu.h"
#include "sim/sim_random.h"
#include "sim/state_dump.h"
#include "sim/particle_system.h"
#include "tests/combat/sim_harness.h"
#include "view/screen.h"

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer runtime (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
constexpr KeyCode Escape = 1;
constexpr KeyCode Button = 259;  // the menu click and the default Fire

// Bytes of the heap block a list holds.
template <class T>
std::size_t ListBytes(const std::vector<T>& list) {
#if defined(__SANITIZE_ADDRESS__)
    return list.capacity() * sizeof(T);
#else
    return list.data() ? malloc_usable_size(const_cast<T*>(list.data())) : 0;
#endif
}

// Heap bytes in use, apart from the blocks of the game's lists, which keep the room the
// busiest round so far needed.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    const std::size_t inUse = __sanitizer_get_current_allocated_bytes();
#else
    const std::size_t inUse = mallinfo2().uordblks;
#endif
    return inUse - ListBytes(sim.projectiles) - ListBytes(sim.powerUps) - ListBytes(sim.particles.particles);
}

std::string Show(const void* p) { return p ? std::to_string(reinterpret_cast<std::uintptr_t>(p)) : "null"; }

// Every field of the game's state, a line each by name ("crafts[3].health 87.5") as the
// state's one field list gives them, and this machine's menu: equal lines are equal states.
// The people's pointers are left out: they are the records' input, not the round's state.
std::vector<std::string> RoundState() {
    std::vector<std::string> lines;
    for (std::string& line : DumpState(sim)) {
        const bool pointer = line.starts_with("players[") &&
                             (line.find("].cursorX ") != std::string::npos || line.find("].cursorY ") != std::string::npos);
        if (!pointer) lines.push_back(std::move(line));
    }
    lines.push_back("menu " + std::to_string(screen.menuOpen) + " " + Show(screen.currentMenu));
    return lines;
}

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSimulation(); }
    void TearDown() override {
        CloseMenu();
        ReleaseSimulation();
    }

    // The start that start-up loading gives, on the harness's level.
    static void StartUp() {
        sim.forfeited = false;
        StartRound(sim, RulesFromByte(LocalRulesByte()));
    }
    void Tap(KeyCode key) {
        input.Press(key);
        PlayTick();
        input.Release(key);
        PlayTick();
    }
    // Play with the trigger, the mouse and the boost, so that shots, power-ups, particles,
    // scores and the controls' flags are all in use.
    void Play(int ticks) {
        for (int t = 0; t < ticks; ++t) {
            t % 7 < 4 ? input.Press(Button) : input.Release(Button);
            t % 5 < 2 ? input.Press(keyBindings.Boost) : input.Release(keyBindings.Boost);
            t % 9 == 0 ? input.Press(keyBindings.Gesture) : input.Release(keyBindings.Gesture);
            input.Move(t % 11 - 5, t % 13 - 6);
            PlayTick();
        }
        input.down.clear();
        input.Move(0, 0);
    }
    // The tick that ends the round with a kill: craft `victim` dies to `killer` with
    // `health` left before its last spin.
    void Kill(int victim, int killer, float health) {
        sim.crafts[victim].state = Dying;
        sim.crafts[victim].health = health;
        sim.crafts[victim].lastAttacker = killer;
        PlayTick();
    }
    // Points the cursor at menu point (x, y).
    static void PointAt(int x, int y) {
        screen.cursorX = x - 387;
        screen.cursorY = y - 387;
    }

    FakeInput input;
};

TEST_F(RoundTest, EighthKillEndsTheRoundInThatTickAndThenOnlyCameraAndMessageMove) {
    // Health 0 dies in the craft pass's dying branch; 0.005 dies spending its last hundredth in
    // the ordinary update, which must be ranked as well.
    for (float health : {0.0f, 0.005f}) {
        ResetSimulation();
        StartUp();
        sim.gameState = Playing;
        sim.crafts[3].score = 6;
        Kill(5, 3, 0.0f);  // the seventh: the round goes on
        EXPECT_EQ(sim.endCounter, 7);
        EXPECT_EQ(sim.gameState, Playing);
        Kill(6, 3, health);
        EXPECT_EQ(sim.crafts[3].score, 8) << health;
        EXPECT_EQ(sim.endCounter, 8) << health;
        EXPECT_EQ(sim.rankTable[0], 3) << health;
        EXPECT_EQ(sim.gameState, GameOver) << health;
    }
    Projectile shot;
    shot.position = Vec3(0, 100, 0);
    shot.velocity = Vec3(1, 0, 0);
    shot.lifetime = 1000.0f;
    sim.projectiles.push_back(shot);
    sim.players[0].message = ScreenMessage{SpawnMessage, 0, 200.0f};
    const auto before = RoundState();
    const Vec3 eye = sim.players[0].camera.eye;
    input.Press(keyBindings.Boost);
    input.Press(keyBindings.HardLeft);
    input.Move(30, -20);
    for (int t = 0; t < 50; ++t) PlayTick();
    const auto after = RoundState();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The camera and the message go on; the round's end counts its ticks.
        if (before[i].starts_with("players[0].camera.") || before[i].starts_with("players[0].message.") ||
            before[i].starts_with("roundOverTicks ")) continue;
        EXPECT_EQ(before[i], after[i]);
    }
    EXPECT_GT(Length(sim.players[0].camera.eye - eye), 0.0f);
    EXPECT_EQ(sim.players[0].message.life, 150.0f);
    EXPECT_EQ(sim.gameState, GameOver);
}

TEST_F(RoundTest, ForfeitEndsCountdownAndPlayAtOnceAndIsInertWhenOver) {
    struct Case { GameState state; bool ends; } cases[] = {{Countdown, true}, {Playing, true}, {GameOver, false}};
    for (const Case& k : cases) {
        ResetSimulation();
        StartUp();
        sim.gameState = k.state;
        Tap(Escape);
        ASSERT_TRUE(screen.menuOpen);
        PointAt(60, 360);  // "Forfeit"
        Tap(Button);
        EXPECT_EQ(screen.menuOpen, !k.ends) << k.state;
        // The choice reaches the game in the next record.
        PlayTick();
        EXPECT_EQ(sim.gameState, GameOver) << k.state;
        EXPECT_EQ(sim.forfeited, k.ends) << k.state;
        EXPECT_EQ(screen.menuOpen, !k.ends) << k.state;
        // The click that chose "Forfeit" does not also start the next round.
        for (int t = 0; t < 5; ++t) PlayTick();
        EXPECT_EQ(sim.gameState, GameOver) << k.state;
        CloseMenu();
    }
}

TEST_F(RoundTest, FireReleaseOnTheStandingsGivesTheStartOfAFreshRound) {
    StartUp();
    PlayTick();  // the first tick of the fresh round
    const auto fresh = RoundState();

    // A round of play that a kill ends while the trigger is held.
    ResetSimulation();
    StartUp();
    Play(600);
    ASSERT_EQ(sim.gameState, Playing);
    sim.crafts[0].score = 2;
    sim.crafts[7].score = 7;
    input.Press(Button);
    Kill(4, 7, 0.0f);
    ASSERT_EQ(sim.gameState, GameOver);
    // Letting go of the trigger held into the standings, or releasing fire with the menu
    // open, starts nothing.
    PlayTick();
    input.Release(Button);
    PlayTick();
    Tap(Escape);
    PointAt(700, 700);  // on no button
    Tap(Button);
    Tap(Escape);
    ASSERT_EQ(sim.gameState, GameOver);
    ASSERT_FALSE(screen.menuOpen);
    EXPECT_GT(int(sim.powerUps.size()), 0);
    EXPECT_GT(int(sim.particles.particles.size()), 0);

    input.Press(Button);
    PlayTick();
    // The fresh round's first tick took the sequence's first numbers (the camera's pick).
    sim.random = SimRandom{};
    input.Release(Button);
    PlayTick();
    const auto next = RoundState();
    ASSERT_EQ(fresh.size(), next.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i], next[i]);
}

TEST_F(RoundTest, HundredRoundsLeaveTheHeapWhereOneLeftIt) {
    StartUp();
    std::size_t afterFirst = 0;
    for (int round = 1; round <= 100; ++round) {
        sim.gameState = Playing;
        Play(60);
        ForfeitRound(sim);
        PlayTick();  // the trigger let go after play
        Tap(Button);
        ASSERT_EQ(sim.gameState, Countdown) << round;
        if (round == 1) afterFirst = HeapInUse();
    }
    EXPECT_EQ(HeapInUse(), afterFirst);
}

TEST_F(RoundTest, RoundStartTakesNoRandomNumber) {
    sim.random = SimRandom{};
    sim.random.Next();
    const int second = sim.random.Next();
    sim.random = SimRandom{};
    sim.random.Next();
    StartUp();
    EXPECT_EQ(sim.random.Next(), second);
}

// The menu acts on a release only when it saw the press: the default Fire is the same
// button, so a trigger held as Escape opens the menu, or a button held while the menu
// closes, must not click whatever lies under the cursor ("Resume" here).
TEST_F(RoundTest, MenuClickNeedsAPressSeenWhileTheMenuIsOpen) {
    struct Case { const char* what; bool pressBeforeOpening, closeAndReopen; bool clicks; } cases[] = {
        {"press and release in the menu", false, false, true},
        {"held as the menu opens", true, false, false},
        {"held as the menu closes", false, true, false},
    };
    for (const Case& k : cases) {
        ResetSimulation();
        StartUp();
        sim.gameState = Playing;
        PointAt(60, 410);
        if (k.pressBeforeOpening) input.Press(Button);
        Tap(Escape);
        ASSERT_TRUE(screen.menuOpen) << k.what;
        input.Press(Button);
        PlayTick();
        if (k.closeAndReopen) {
            Tap(Escape);
            ASSERT_FALSE(screen.menuOpen) << k.what;
            input.Release(Button);
            PlayTick();
            Tap(Escape);
            PointAt(60, 410);
            ASSERT_TRUE(screen.menuOpen) << k.what;
        }
        input.Release(Button);
        PlayTick();
        PlayTick();
        EXPECT_EQ(screen.menuOpen, !k.clicks) << k.what;
        CloseMenu();
    }
}

TEST_F(RoundTest, OpenMenuKeepsTheControlsOffThePlayersCraft) {
    StartUp();
    sim.gameState = Playing;
    Tap(Escape);
    ASSERT_TRUE(screen.menuOpen);
    input.Move(300, -300);  // the cursor far right and up, on no button
    input.Press(keyBindings.Boost);
    input.Press(keyBindings.HardLeft);
    input.Press(keyBindings.AltFire);
    input.Press(Button);
    for (int t = 0; t < 20; ++t) {
        PlayTick();
        input.Move(0, 0);
    }
    input.down.clear();
    PlayTick();
    ASSERT_TRUE(screen.menuOpen);
    const Craft& player = sim.crafts[0];
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(player.energy, 100.0f);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    EXPECT_EQ(player.primary.chargeCount, 0);
}

TEST_F(RoundTest, MouseSteersRightAndRaisesTheNose) {
    // The player starts at (0, h, 100) heading for -z with up +y, so its right is +x.
    struct Case { int dx, dy; float Vec3::*axis; } cases[] = {
        {100, 0, &Vec3::x},   // the mouse to the right: the craft turns right
        {0, -100, &Vec3::y},  // the mouse pushed away: the cursor goes up, the nose too
    };
    for (const Case& k : cases) {
        ResetSimulation();
        StartUp();
        sim.gameState = Playing;
        input.Move(k.dx, k.dy);
        PlayTick();
        input.Move(0, 0);
        for (int t = 0; t < 10; ++t) PlayTick();
        EXPECT_GT(sim.crafts[0].velocity.*k.axis, 0.01f) << k.dx << "," << k.dy;
    }
}
}  // namespace
