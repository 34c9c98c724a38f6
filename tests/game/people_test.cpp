// A game of several people: who flies what, whose screen shows which message, and who
// starts the next round.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/combat/skirmish_pilot.h"
#include "sim/game_state.h"
#include "sim/game_tick.h"
#include "view/hud.h"
#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/round.h"
#include "sim/level/level.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(simLevel);
    }
    void TearDown() override { ReleaseSimulation(); }

    static void Start(int people, int mode, int delay = 0) {
        SimStart start;
        start.rules = RoundRules{mode, 0};
        start.players = people;
        start.nextRoundDelay = delay;
        StartSimulation(sim, simLevel, start);
    }
    void Tick() { GameTick(sim, in); }
    void RunUntil(GameState state, int most) {
        for (int t = 0; t < most && sim.gameState != state; ++t) Tick();
        ASSERT_EQ(sim.gameState, state);
    }

    PlayerInput in[MaxPlayers] = {};
};

// The line person p's screen shows.
std::string Shown(int p) {
    char text[32];
    return MessageText(sim.players[p].message, text);
}

TEST_F(PeopleTest, EveryCraftNoPersonFliesHasAComputerPilot) {
    for (int people : {1, 2, 3, 5, 8}) {
        Start(people, ClassicMode);
        const int own = people;  // the first craft no person flies
        EXPECT_EQ(sim.pilot.craft, own) << people;
        RunUntil(Playing, 300);  // the pilot takes its goal as play begins
        EXPECT_EQ(sim.pilot.goal, (own + 2) % sim.craftCount) << people;

        Start(people, SkirmishMode);
        for (int i = 0; i < sim.craftCount; ++i)
            EXPECT_EQ(sim.skirmishPilots[i].craft >= 0, i >= people) << people << " people, craft " << i;
    }
}

TEST_F(PeopleTest, SpawnPromptGoesOnlyToThePersonWhoseCraftIsDown) {
    Start(3, ClassicMode);
    RunUntil(Playing, 300);
    sim.crafts[1].state = Dead;
    Tick();
    EXPECT_EQ(Shown(1), "Press fire to spawn");
    EXPECT_NE(Shown(0), "Press fire to spawn");
    EXPECT_NE(Shown(2), "Press fire to spawn");
    // The countdown was everyone's.
    EXPECT_EQ(Shown(2), "0");
}

TEST_F(PeopleTest, OnlyTheHostPersonStartsTheNextRoundAndForfeits) {
    Start(2, ClassicMode);
    in[1].commands = InputForfeit;
    Tick();
    EXPECT_EQ(sim.gameState, Countdown) << "person 1 gave the round up for everyone";
    in[1].commands = 0;
    in[0].commands = InputForfeit;
    Tick();
    in[0].commands = 0;
    ASSERT_EQ(sim.gameState, GameOver);

    // Person 1 presses and lets go: nothing. Person 0 does: the next round, by its rules.
    in[0].rules = RulesByte(RoundRules{SkirmishMode, 2});
    for (int who : {1, 0}) {
        in[who].buttons = InputFire;
        Tick();
        in[who].buttons = 0;
        Tick();
        EXPECT_EQ(sim.gameState, who == 0 ? Countdown : GameOver) << "person " << who;
    }
    EXPECT_EQ(sim.roundRules.mode, SkirmishMode);
    EXPECT_EQ(sim.roundRules.skill, 2);
}

TEST_F(PeopleTest, WithoutAHostPersonTheNextRoundStartsByItselfByTheFirstRules) {
    Start(2, SkirmishMode, 300);
    in[0].commands = InputForfeit;  // nobody gives a round up here
    in[0].rules = RulesByte(RoundRules{ClassicMode, 0});
    Tick();
    in[0].commands = 0;
    EXPECT_EQ(sim.gameState, Countdown);
    RunUntil(Playing, 300);
    sim.endCounter = sim.endLimit;  // the round's last kill
    Tick();
    ASSERT_EQ(sim.gameState, GameOver);
    for (int t = 1; t < 300; ++t) {
        in[0].buttons = t % 2 ? InputFire : 0;  // fire changes nothing either
        Tick();
        ASSERT_EQ(sim.gameState, GameOver) << t;
    }
    Tick();
    EXPECT_EQ(sim.gameState, Countdown);
    EXPECT_EQ(sim.roundRules.mode, SkirmishMode);
}
}  // namespace
