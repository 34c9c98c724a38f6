#pragma once

#include <cstdint>

#include "sim/vec3.h"

struct SimState;

// A computer pilot that fights, for the Skirmish mode: it flies its craft only through
// the operations the player has (Yaw, Pitch, Boost, Brake, HardTurn, Maneuver, the two
// triggers and Spawn), within the player's turn rate, and reacts with a delay and an aim
// error so that it can be beaten.
struct SkirmishPilot {
    std::int32_t craft = -1;      // the craft it flies (its own number), -1 none
    std::int32_t target = -1;     // index of the craft it hunts, -1 none
    std::int32_t targetTicks = 0; // ticks before the target is chosen again
    std::int32_t reaction = 0;    // ticks until it next looks around
    Vec3 seenPosition;            // the target when last looked at
    Vec3 seenVelocity;
    std::int32_t seenAge = 0;     // ticks since then
    Vec3 aimError;                // added to the aim point, per unit of distance
    std::int32_t primaryHeld = 0; // ticks the primary trigger has been held
    bool charging = false;        // holding the primary for a charged bolt
    bool secondaryHeld = false;
    std::int32_t fireCooldown = 0;
    std::int32_t evadeCooldown = 0;
    bool pursued = false;         // someone sits on its tail
    bool hit = false;             // hurt since it last could evade
    float lastHealth = 0.0f;
    std::int32_t respawnTicks = 0;  // ticks left before a dead craft comes back

    // One tick of flying, fighting and respawning.
    void Step(SimState& s);
};

// How well the pilots fly and fight, weakest first. Out-of-range values count as the
// nearest level.
enum PilotSkillLevel : std::int32_t { Rookie = 0, Veteran = 1, Ace = 2 };
constexpr int PilotSkillLevels = 3;
// "Rookie", "Veteran" or "Ace".
const char* PilotSkillName(int level);

// Sets up the round from its rules (SimState::roundRules): the mode and the pilots' skill.
// In Skirmish every craft that no person flies gets a fresh pilot, in Classic none has one.
// Run at every new round, after the craft are placed.
void StartSkirmishRound(SimState& s);
// A fresh pilot for the craft from now on, as a round gives one (a person's craft whose
// person has gone).
void HandToPilot(SimState& s, int craft);
// One tick of every skirmish pilot, in craft order.
void RunSkirmishPilots(SimState& s);
