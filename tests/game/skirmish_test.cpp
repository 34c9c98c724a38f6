// Skirmish rounds without a window: pilots hunt, hit, keep off the ground, come back
// after a death and end a round by kills.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/combat/aim_point.h"
#include "sim/combat/skirmish_pilot.h"
#include "sim/game_state.h"
#include "machine/key_bindings.h"
#include "program/settings.h"
#include "sim/level/level.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"
#include "view/screen.h"

namespace {
// True only when no component is infinite or NaN; the tests use it to catch a simulation that has
// blown up.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each test starts from a fresh global `sim` and releases it at the end. Tests that run several
// rounds call ResetSimulation again themselves, so no round sees what an earlier one left.
class SkirmishTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSimulation(); }
    void TearDown() override { ReleaseSimulation(); }

    // Gives the pilots ground to keep off at a cruise height of 70. Call it before StartSkirmish
    // so the round starts on this terrain.
    static void HillyLevel() {
        testterrain::BuildHillyLevel(simLevel);
        sim.cruiseHeight = 70.0f;
    }
    // The mode and skill are set before the crafts are placed and the round starts. The state
    // becomes Playing last, so the next PlayTick plays at once. Skill defaults to that of default
    // Settings.
    static void StartSkirmish(int n, int skill = Settings{}.pilotSkill) {
        sim.roundRules.mode = SkirmishMode;
        sim.roundRules.skill = skill;
        PlaceCrafts(n);
        sim.pilot.Bind(1);
        StartSkirmishRound(sim);
        sim.gameState = Playing;
    }
    // The pointer goes into the projectile vector and must not be kept across a PlayTick, which
    // may grow the vector and move its storage.
    static const Projectile* Shot(int i) { return &sim.projectiles[std::size_t(i)]; }

    FakeInput input;
};
}  // namespace

// Craft 0 drifts along +x at 0.4 a tick; craft 1 starts about 252 away (250 behind, 30 aside) at
// 0.5 a tick. Within 600 ticks craft 1 must hit it and be nearer than 250.
TEST_F(SkirmishTest, PilotBehindASlowTargetClosesInAndHitsIt) {
    StartSkirmish(2);
    sim.crafts[0].position = Vec3(0.0f, 100.0f, 0.0f);
    sim.crafts[0].velocity = Vec3(0.4f, 0.0f, 0.0f);
    sim.crafts[1].position = Vec3(-250.0f, 100.0f, 30.0f);
    sim.crafts[1].velocity = Vec3(0.5f, 0.0f, 0.0f);
    int tick = 0;
    // Stops at the first loss of health, or after 600 ticks.
    while (sim.crafts[0].health == 100.0f && tick < 600) {
        PlayTick();
        ++tick;
    }
    EXPECT_LT(sim.crafts[0].health, 100.0f) << "no hit in " << tick << " ticks";
    EXPECT_EQ(sim.crafts[0].lastAttacker, 1);
    EXPECT_LT(Length(sim.crafts[0].position - sim.crafts[1].position), 250.0f);
}

// The cursor sits well off centre, so a pilot's shot that followed the player's cursor would show
// as a dot product near 1 with the cursor ray.
TEST_F(SkirmishTest, PilotsShootWhereTheyAimAndThePlayerAtTheCursor) {
    HillyLevel();
    StartSkirmish(8);
    screen.cursorX = 384;
    screen.cursorY = -384;
    int pilotShots = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        Vec3 headings[MaxCrafts];
        // Headings are taken before the tick, when the shot's owner chose to fire.
        for (int i = 0; i < sim.craftCount; ++i) headings[i] = Normalized(sim.crafts[i].velocity);
        const int before = int(sim.projectiles.size());
        PlayTick();
        // New shots sit at the end of the list, after one step of flight.
        for (int i = 0; i < int(sim.projectiles.size()); ++i) {
            const Projectile* p = Shot(i);
            // Lifetime 999 marks a shot fired this tick. With 8 crafts and 100 shots before the
            // tick, indices below 84 are skipped.
            if (p->lifetime != 999.0f || i < before - 2 * sim.craftCount) continue;
            // The player presses nothing in this loop, so every fresh shot must belong to a pilot.
            ASSERT_NE(p->owner, 0);
            const int owner = p->owner;
            ASSERT_TRUE(owner > 0 && owner < sim.craftCount);
            const Vec3 way = Normalized(p->velocity);
            EXPECT_LT(Dot(way, Normalized(AimPoint(sim.players[0].camera, screen.cursorX, screen.cursorY))), 0.9999f) << "shot towards the cursor";
            EXPECT_NEAR(Dot(way, sim.crafts[owner].aim), 1.0f, 1e-5f) << "shot away from the pilot's aim";
            // A dot product above 0.95 keeps the shot within about 18 degrees of the owner's
            // heading.
            EXPECT_GT(Dot(way, headings[owner]), 0.95f) << "shot far off the pilot's heading";
            ++pilotShots;
        }
    }
    EXPECT_GT(pilotShots, 20);

    // The player's weapons still follow the cursor through the camera of the tick that
    // fires, bit for bit.
    sim.projectiles.clear();
    // Craft 0 is spawned again in place, so the player can fire from a known state.
    SpawnCraft(sim, 0, sim.crafts[0].position, Vec3(0.0f, 0.0f, -1.0f));
    input.Press(keyBindings.Fire);
    PlayTick();
    input.Release(keyBindings.Fire);
    // Taken between the tick that presses Fire and the next one, from the camera the firing tick
    // sees. The velocity is the cursor direction times speed 5, compared exactly.
    const Vec3 expected = Normalized(AimPoint(sim.players[0].camera, screen.cursorX, screen.cursorY)) * 5.0f;
    PlayTick();
    const Projectile* shot = nullptr;
    for (int i = 0; i < int(sim.projectiles.size()) && !shot; ++i)
        if (Shot(i)->owner == 0) shot = Shot(i);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->velocity.x, expected.x);
    EXPECT_EQ(shot->velocity.y, expected.y);
    EXPECT_EQ(shot->velocity.z, expected.z);
}

TEST_F(SkirmishTest, MinuteWithAnIdlePlayerStaysFiniteOffTheGroundAndRepeatable) {
    int playerHit = 0;
    // Each run resets and builds the same round. Scores are summed into kills only at the end.
    auto run = [&](int ticks, int& groundHits, int& kills) {
        ResetSimulation();
        HillyLevel();
        StartSkirmish(10);
        groundHits = kills = playerHit = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            float health[MaxCrafts];
            for (int i = 0; i < sim.craftCount; ++i) health[i] = sim.crafts[i].health;
            PlayTick();
            // A bolt takes 10, a collision 1.
            if (sim.crafts[0].health <= health[0] - 10.0f && sim.crafts[0].lastAttacker != 0) ++playerHit;
            for (int i = 0; i < sim.craftCount; ++i) {
                const Craft& c = sim.crafts[i];
                // Only the ground hurts a craft by 1 in its own name.
                if (i > 0 && c.lastAttacker == i && health[i] - c.health == 1.0f) ++groundHits;
                EXPECT_TRUE(Finite(c.position) && Finite(c.velocity) && Finite(c.up)) << i << " at " << tick;
                EXPECT_TRUE(std::isfinite(c.health) && std::isfinite(c.energy)) << i << " at " << tick;
                // Stops the run at the first non-finite position, rather than repeating the
                // failure every tick.
                if (!Finite(c.position)) return;
            }
        }
        for (int i = 0; i < sim.craftCount; ++i) kills += sim.crafts[i].score;
    };
    int groundHits = 0, kills = 0;
    run(6000, groundHits, kills);
    EXPECT_LE(groundHits, 9) << "nine pilots, one minute";
    EXPECT_GT(kills, 0);
    EXPECT_GT(playerHit, 0) << "the idle player was never shot";
    // Craft 5's end position from the first run must come back exactly in the second run. Only x
    // and z are compared.
    const Vec3 first = sim.crafts[5].position;

    int again = 0, againKills = 0;
    // The second run must match the first in ground hits, kills and craft 5's place, so the minute
    // is deterministic.
    run(6000, again, againKills);
    EXPECT_EQ(again, groundHits);
    EXPECT_EQ(againKills, kills);
    EXPECT_EQ(sim.crafts[5].position.x, first.x);
    EXPECT_EQ(sim.crafts[5].position.z, first.z);
}

TEST_F(SkirmishTest, RoundWithAnIdlePlayerEndsAtEightKillsAndLastsLongerAgainstLesserPilots) {
    int ticks[PilotSkillLevels] = {};
    for (int skill = 0; skill < PilotSkillLevels; ++skill) {
        ResetSimulation();
        HillyLevel();
        StartSkirmish(10, skill);
        // A reference into ticks, so each skill's round length is kept for the comparisons after
        // the loop.
        int& tick = ticks[skill];
        for (; tick < 60000 && sim.gameState != GameOver; ++tick) PlayTick();
        ASSERT_EQ(sim.gameState, GameOver) << PilotSkillName(skill) << " after " << tick << " ticks";
        int best = 0;
        for (int i = 0; i < sim.craftCount; ++i) best = std::max(best, sim.crafts[i].score);
        EXPECT_EQ(best, 8) << "the round ended in the tick of the eighth kill";
    }
    // 12000 ticks, at the 6000 ticks a minute used above.
    EXPECT_GE(ticks[Settings{}.pilotSkill], 12000) << "two minutes at the default skill";
    EXPECT_GT(ticks[Rookie], ticks[Ace]);
}

TEST_F(SkirmishTest, FewPilotsHuntThePlayerHoweverOftenItHitsThem) {
    struct Case { int skill; int most; } cases[] = {{Rookie, 1}, {Veteran, 1}, {Ace, 2}};
    for (const Case& c : cases) {
        ResetSimulation();
        HillyLevel();
        StartSkirmish(10, c.skill);
        int most = 0;
        for (int tick = 0; tick < 3000; ++tick) {
            // The player grazes one pilot after another: each feels the hit and knows who.
            sim.crafts[1 + tick % 9].TakeDamage(0.01f, 0);
            PlayTick();
            int hunters = 0;
            // Counts the pilots whose current target is the player; the most seen in any tick must
            // match the case.
            for (int i = 1; i < sim.craftCount; ++i) hunters += sim.skirmishPilots[i].target == 0;
            most = std::max(most, hunters);
        }
        EXPECT_EQ(most, c.most) << PilotSkillName(c.skill);
    }
}

TEST_F(SkirmishTest, SkillIsTheRoundsFromItsStartAndOddLevelsCountAsTheNearest) {
    // Where craft 4 is after 20 seconds of a round whose pilots fly at `flown` when the
    // settings ask for `chosen`.
    auto after = [&](int chosen, int flown) {
        ResetSimulation();
        HillyLevel();
        StartSkirmish(10, chosen);
        // Overrides the round's skill after the start. The settings change that follows must not
        // reach the running round.
        sim.skirmishSkill = flown;
        settings.pilotSkill = Rookie;  // a change for the next round only
        for (int tick = 0; tick < 2000; ++tick) PlayTick();
        return sim.crafts[4].position;
    };
    // A level of 15 or 3 must fly as Ace, and -1 as Rookie.
    struct Case { int flown; int as; } cases[] = {{15, Ace}, {3, Ace}, {-1, Rookie}};
    for (const Case& c : cases) {
        const Vec3 odd = after(c.as, c.flown), level = after(c.as, c.as);
        EXPECT_EQ(odd.x, level.x) << c.flown;
        EXPECT_EQ(odd.z, level.z) << c.flown;
    }
    // Ace and Rookie must end apart, or the equal positions above would prove nothing.
    const Vec3 ace = after(Ace, Ace), rookie = after(Rookie, Rookie);
    EXPECT_NE(ace.x, rookie.x) << "the levels fly alike";
}

TEST_F(SkirmishTest, DeadPilotComesBackAfterThreeSecondsOnTheCircle) {
    StartSkirmish(4);
    sim.crafts[2].health = 5.0f;
    // Five health taken down by ten from craft 0, so craft 2 dies within a few ticks.
    sim.crafts[2].TakeDamage(10.0f, 0);
    int ticks = 0;
    while (!sim.crafts[2].IsDead() && ticks < 10) {
        PlayTick();
        ++ticks;
    }
    ASSERT_TRUE(sim.crafts[2].IsDead());
    // Someone parks on the craft's own place on the circle, so it must take another.
    sim.crafts[3].position = Vec3(0.0f, sim.cruiseHeight, -100.0f);
    int dead = 0;
    while (sim.crafts[2].IsDead() && dead < 1000) {
        // Placed again every tick, so craft 3 stays on the spot the whole time craft 2 is dead.
        sim.crafts[3].position = Vec3(0.0f, sim.cruiseHeight, -100.0f);
        PlayTick();
        ++dead;
    }
    // About 300 ticks dead, three seconds at 100 ticks a second, give or take 2.
    EXPECT_NEAR(dead, 300, 2);
    // Subtracting one tick of velocity gives the point where craft 2 reappeared: on a circle of
    // radius 100 at cruise height, over 30 from the occupied spot, heading to the centre with full
    // health.
    const Vec3 at = sim.crafts[2].position - sim.crafts[2].velocity;
    EXPECT_NEAR(Length(Vec3(at.x, 0.0f, at.z)), 100.0f, 0.01f);
    EXPECT_NEAR(at.y, sim.cruiseHeight, 0.01f);
    EXPECT_GT(Length(at - Vec3(0.0f, sim.cruiseHeight, -100.0f)), 30.0f);
    EXPECT_NEAR(Dot(Normalized(sim.crafts[2].velocity), Normalized(Vec3(-at.x, 0.0f, -at.z))), 1.0f, 1e-3f);
    EXPECT_EQ(sim.crafts[2].health, 100.0f);
}
