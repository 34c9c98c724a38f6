// The rollback check without a network: at every tick the state is saved, k ticks are run,
// the state is loaded back and the same k ticks are run again; both runs must end in the
// same hash. Any piece of state that is not saved, or not put back, shows up as a
// mismatch. Skirmish against Ace pilots (each person is hunted by few of them at a time,
// but well) with two people whose scripted records fire, boost, steer, draw gestures, open
// the menu and give rounds up, so that deaths, respawns, round ends and next rounds all
// happen; a third person comes and is seated at a round start, and the second leaves, their
// craft handed to a pilot.
//
// The suite runs a few thousand ticks; CORVELANE_SYNC_TICKS=100000 runs the full length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sim/combat/skirmish_pilot.h"
#include "sim/game_state.h"
#include "sim/game_tick.h"
#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/round.h"
#include "sim/sim_state.h"
#include "sim/particle_system.h"
#include "sim/level/level.h"
#include "tests/combat/sim_harness.h"
#include "tests/game/scripted_records.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
// Long enough for deaths, respawns, gestures and two round ends; a few seconds, also under
// the sanitizers.
constexpr int SuiteTicks = 3000;
constexpr int People = 2;      // at the start
constexpr int JoinsAt = 1200;  // a third person waits for a seat from this tick on
constexpr int LeavesAt = 1800; // the second person has gone from this tick on

int Ticks() {
    const char* env = std::getenv("CORVELANE_SYNC_TICKS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : SuiteTicks;
}

void Tick(int t, bool rerun) {
    PlayerInput in[MaxPlayers] = {};
    for (int p = 0; p <= People; ++p) {
        in[p] = ScriptedRecord(p, t);
        in[p].rules = RulesByte(RoundRules{SkirmishMode, 2});
    }
    if (t < JoinsAt)
        in[People] = PlayerInput{};
    else
        in[People].commands |= InputJoin;
    if (t >= LeavesAt) in[1] = PlayerInput{0, 0, 0, 0, InputLeft, 0};
    GameTick(sim, in, rerun);
}

// What the run went through, so that a pass proves something.
struct Seen {
    int deaths = 0, respawns = 0, roundEnds = 0, nextRounds = 0, gestures = 0, mostParticles = 0;
    int seated = 0, handedOver = 0;

    struct Before {
        bool dead[MaxCrafts];
        int craftState0;
        int state;
        int people;
        bool piloted1;
    };
    static Before Take() {
        Before b;
        for (int i = 0; i < MaxCrafts; ++i) b.dead[i] = sim.crafts[i].IsDead();
        b.craftState0 = sim.crafts[0].state;
        b.state = sim.gameState;
        b.people = sim.playerCount;
        b.piloted1 = sim.skirmishPilots[1].craft >= 0;
        return b;
    }
    void After(const Before& b) {
        if (b.state == Playing && sim.gameState == Playing) {
            for (int i = 0; i < sim.craftCount; ++i) {
                deaths += !b.dead[i] && sim.crafts[i].IsDead();
                respawns += b.dead[i] && !sim.crafts[i].IsDead();
            }
        }
        roundEnds += b.state != GameOver && sim.gameState == GameOver;
        seated += sim.playerCount > b.people;
        handedOver += !b.piloted1 && sim.skirmishPilots[1].craft >= 0;
        nextRounds += b.state == GameOver && sim.gameState == Countdown;
        // Rolls and the full loop come only from gestures; the arena's wall starts half loops.
        gestures += b.craftState0 != Maneuvering && sim.crafts[0].state == Maneuvering && sim.crafts[0].maneuverKind >= 2;
        if (int(sim.particles.particles.size()) > mostParticles) mostParticles = int(sim.particles.particles.size());
    }
};

void RunSyncTest(int k) {
    ResetSimulation();
    testterrain::BuildHillyLevel(simLevel);
    SimStart start;
    start.rules = RoundRules{SkirmishMode, 2};
    start.players = People;
    StartSimulation(sim, simLevel, start);

    std::vector<std::uint8_t> saved;
    Seen seen;
    const int ticks = Ticks();
    for (int t = 0; t < ticks; ++t) {
        SaveState(sim, saved);
        const std::uint64_t hashAtSave = SavedHash(saved);
        for (int i = 0; i < k; ++i) Tick(t + i, false);
        const std::uint64_t first = StateHash(sim);

        ASSERT_TRUE(LoadState(sim, saved.data(), saved.size())) << "tick " << t;
        ASSERT_EQ(StateHash(sim), hashAtSave) << "tick " << t << ": the loaded state is not the saved one";
        for (int i = 0; i < k; ++i) Tick(t + i, true);
        ASSERT_EQ(StateHash(sim), first) << "tick " << t << ": " << k << " ticks ran differently after a load";

        ASSERT_TRUE(LoadState(sim, saved.data(), saved.size()));
        const Seen::Before before = Seen::Take();
        Tick(t, false);
        seen.After(before);
    }
    std::printf("k=%d ticks=%d: deaths %d, respawns %d, round ends %d, next rounds %d, gestures %d, most particles %d, "
                "seated %d, handed over %d\n",
                k, ticks, seen.deaths, seen.respawns, seen.roundEnds, seen.nextRounds, seen.gestures,
                seen.mostParticles, seen.seated, seen.handedOver);
    // A shorter run, asked for by hand, need not get that far.
    if (ticks >= SuiteTicks) {
        EXPECT_GT(seen.gestures, 0);
        EXPECT_GT(seen.deaths, 0);
        EXPECT_GT(seen.respawns, 0);
        EXPECT_GT(seen.roundEnds, 0);
        EXPECT_GT(seen.nextRounds, 0);
        EXPECT_GT(seen.seated, 0);
        EXPECT_GT(seen.handedOver, 0);
    }
    ReleaseSimulation();
}
}  // namespace

TEST(SyncTest, OneTickRunTwiceFromEveryTickEndsAlike) { RunSyncTest(1); }

TEST(SyncTest, TwelveTicksRunTwiceFromEveryTickEndAlike) { RunSyncTest(12); }
