/*
 * Sets up the simulation and its rounds. StartSimulation clears the whole state, clamps the player
 * count and delay, sets the end limit and cruise height, then calls StartRound. StartRound empties
 * the round's lists, rebuilds the craft, binds the Classic pilot and zeroes the round counters.
 */
#include "sim/round.h"

#include "sim/combat/skirmish_pilot.h"
#include "sim/sim_math.h"
#include "sim/sim_state.h"

namespace {
constexpr int EndLimit = 8;  // the leading craft's score that ends a round
}

RoundRules RulesFromByte(std::uint8_t rules) {
    RoundRules r;
    // Any low nibble other than Skirmish reads as Classic; the skill is the high four bits, 0..15.
    r.mode = (rules & 0x0F) == SkirmishMode ? SkirmishMode : ClassicMode;
    r.skill = rules >> 4;
    return r;
}

std::uint8_t RulesByte(const RoundRules& rules) {
    return static_cast<std::uint8_t>((rules.mode & 0x0F) | (rules.skill & 0x0F) << 4);
}

void CreateCrafts(SimState& s, int n) {
    s.craftCount = n < 0 ? 0 : n > MaxCrafts ? MaxCrafts : n;
    for (int i = 0; i < s.craftCount; ++i) {
        // A later call (the next round) starts every craft afresh, with new weapons.
        Craft& c = s.crafts[i];
        c = Craft{};
        s.rankTable[i] = i;
        // With ten craft the angles are 2pi/10 apart: craft 0 sits at (0, h, 100) and craft 5 at
        // (0, h, -100).
        const float a = (6.2831855f / s.craftCount) * i;
        c.position = Vec3(SimSin(a) * 100.0f, s.cruiseHeight, SimCos(a) * 100.0f);
        // The target is the centre at the craft's own height, so the heading is horizontal with y
        // = 0 and speed 0.5.
        c.velocity = Normalized(Vec3(0.0f, s.cruiseHeight, 0.0f) - c.position) * 0.5f;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
        c.primary = Weapon::Plasma(99);
        c.secondary = Weapon::Bombs(4);
        c.radius = 5.0f;
        c.energy = 100.0f;
        c.health = 100.0f;
    }
}

void StartSimulation(SimState& s, const Level& level, const SimStart& start) {
    s = SimState{};
    s.level = &level;
    s.playerCount = start.players < 1 ? 1 : start.players > MaxPlayers ? MaxPlayers : start.players;
    s.nextRoundDelay = start.nextRoundDelay > 0 ? start.nextRoundDelay : 0;
    s.endLimit = EndLimit;
    s.cruiseHeight = (level.maxHeight - level.minHeight) / 2.0f;
    StartRound(s, start.rules);
}

void StartRound(SimState& s, const RoundRules& rules) {
    s.projectiles.clear();
    s.powerUps.clear();
    s.particles.Clear();
    // This runs before the pilot binding below, which compares playerCount with the craftCount
    // this sets.
    CreateCrafts(s, RoundCrafts);
    // The Classic pilot flies the first craft no person flies: craft 1 in a game of one.
    s.pilot = CraftPilot{};
    if (s.playerCount < s.craftCount) s.pilot.Bind(s.playerCount);
    s.roundRules = rules;
    StartSkirmishRound(s);
    s.scoreLead = 0;
    s.endCounter = 0;
    s.forfeited = false;
    s.roundOverTicks = 0;
    for (PlayerState& p : s.players) ClearForRound(p);
    s.countdown = 200;
    s.gameState = Countdown;
}

int PilotGoalIndex(const SimState& s) {
    const int own = s.pilot.craft >= 0 ? s.pilot.craft : 1;
    // With no bound pilot the goal is reckoned as for craft 1; a pilot on craft 9 of ten heads for
    // (9 + 2) % 10 = 1.
    return s.craftCount > 0 ? (own + 2) % s.craftCount : 0;
}

bool CanForfeit(const SimState& s, int person) { return person == 0 && s.nextRoundDelay == 0; }

void ForfeitRound(SimState& s) {
    if (s.gameState != Countdown && s.gameState != Playing) return;
    s.gameState = GameOver;
    s.forfeited = true;
}
