// A game of several people: who flies what, whose screen shows which message, and who
// starts the next round.
#include <gtest/gtest.h>

#include <cstring>

#include "combat/skirmish_pilot.h"
#include "game/game_state.h"
#include "game/game_tick.h"
#include "game/player_input.h"
#include "game/players.h"
#include "game/round.h"
#include "terrain/terrain.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(terrain);
    }
    void TearDown() override { ReleaseSimulation(); }

    static void Start(int people, int mode, int delay = 0) {
        SimStart start;
        start.rules = RoundRules{mode, 0};
        start.players = people;
        start.nextRoundDelay = delay;
        StartSimulation(start);
    }
    void Tick() { GameTick(in); }
    void RunUntil(GameState state, int most) {
        for (int t = 0; t < most && gameState != state; ++t) Tick();
        ASSERT_EQ(gameState, state);
    }

    PlayerInput in[MaxPlayers] = {};
};

TEST_F(PeopleTest, EveryCraftNoPersonFliesHasAComputerPilot) {
    for (int people : {1, 2, 3, 5, 8}) {
        Start(people, ClassicMode);
        const int own = people;  // the first craft no person flies
        EXPECT_EQ(pilot.craft, &crafts[own]) << people;
        RunUntil(Playing, 300);  // the pilot takes its goal as play begins
        EXPECT_EQ(pilot.goal, &crafts[(own + 2) % craftCount].position) << people;

        Start(people, SkirmishMode);
        for (int i = 0; i < craftCount; ++i)
            EXPECT_EQ(skirmishPilots[i].craft != nullptr, i >= people) << people << " people, craft " << i;
    }
}

TEST_F(PeopleTest, SpawnPromptGoesOnlyToThePersonWhoseCraftIsDown) {
    Start(3, ClassicMode);
    RunUntil(Playing, 300);
    crafts[1].state = Dead;
    Tick();
    EXPECT_STREQ(players[1].message.text, "Press fire to spawn");
    EXPECT_STRNE(players[0].message.text, "Press fire to spawn");
    EXPECT_STRNE(players[2].message.text, "Press fire to spawn");
    // The countdown was everyone's.
    EXPECT_STREQ(players[2].message.text, "0");
}

TEST_F(PeopleTest, OnlyTheHostPersonStartsTheNextRoundAndForfeits) {
    Start(2, ClassicMode);
    in[1].commands = InputForfeit;
    Tick();
    EXPECT_EQ(gameState, Countdown) << "person 1 gave the round up for everyone";
    in[1].commands = 0;
    in[0].commands = InputForfeit;
    Tick();
    in[0].commands = 0;
    ASSERT_EQ(gameState, GameOver);

    // Person 1 presses and lets go: nothing. Person 0 does: the next round, by its rules.
    in[0].rules = RulesByte(RoundRules{SkirmishMode, 2});
    for (int who : {1, 0}) {
        in[who].buttons = InputFire;
        Tick();
        in[who].buttons = 0;
        Tick();
        EXPECT_EQ(gameState, who == 0 ? Countdown : GameOver) << "person " << who;
    }
    EXPECT_EQ(roundRules.mode, SkirmishMode);
    EXPECT_EQ(roundRules.skill, 2);
}

TEST_F(PeopleTest, WithoutAHostPersonTheNextRoundStartsByItselfByTheFirstRules) {
    Start(2, SkirmishMode, 300);
    in[0].commands = InputForfeit;  // nobody gives a round up here
    in[0].rules = RulesByte(RoundRules{ClassicMode, 0});
    Tick();
    in[0].commands = 0;
    EXPECT_EQ(gameState, Countdown);
    RunUntil(Playing, 300);
    endCounter = endLimit;  // the round's last kill
    Tick();
    ASSERT_EQ(gameState, GameOver);
    for (int t = 1; t < 300; ++t) {
        in[0].buttons = t % 2 ? InputFire : 0;  // fire changes nothing either
        Tick();
        ASSERT_EQ(gameState, GameOver) << t;
    }
    Tick();
    EXPECT_EQ(gameState, Countdown);
    EXPECT_EQ(roundRules.mode, SkirmishMode);
}
}  // namespace
