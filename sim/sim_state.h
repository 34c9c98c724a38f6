#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/combat/craft.h"
#include "sim/combat/craft_pilot.h"
#include "sim/combat/power_up.h"
#include "sim/combat/projectile.h"
#include "sim/combat/skirmish_pilot.h"
#include "sim/game_state.h"
#include "sim/players.h"
#include "sim/sim_random.h"
#include "sim/sound_events.h"
#include "sim/particle_system.h"
#include "sim/level/level.h"

// One game's whole state: everything a tick reads and writes. A fresh object is a game
// before its start (StartSimulation starts it); resetting a game is assigning a fresh
// one; two machines in one process are two objects. Nothing in it points into another
// object but `level`, the level's read-only data, which games may share.
struct SimState {
    const Level* level = &NoLevel;  // the level played on: not saved, never changed
    SimRandom random;               // the game's random sequence
    GameState gameState = Countdown;
    std::int32_t countdown = 0;  // ticks left before play
    Craft crafts[MaxCrafts];     // person p flies craft p
    std::int32_t craftCount = 0;
    // Craft numbers, best score first.
    std::int32_t rankTable[MaxCrafts] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                         16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    std::int32_t scoreLead = 0;   // craft 0's score minus the best other score
    float cruiseHeight = 0.0f;    // for placing craft and choosing loops
    std::int32_t endCounter = 0;  // the leading craft's score: the highest score in use
    std::int32_t endLimit = 0;    // the round ends once endCounter reaches it
    RoundRules roundRules;        // the current round's
    bool forfeited = false;       // the current round was given up
    // How the next round starts: 0 when person 0 lets go of Fire on the standings (playing
    // it by the rules of person 0's record of that tick), else this many ticks after the
    // round ended, by the current round's rules. Set once, at the start of the game.
    std::int32_t nextRoundDelay = 0;
    std::int32_t roundOverTicks = 0;  // ticks since the current round ended
    CraftPilot pilot;                 // the one computer pilot of Classic
    // True while this round's craft that no person flies are flown by Skirmish pilots.
    bool skirmishRound = false;
    std::int32_t skirmishSkill = Rookie;  // the pilots' skill level in this round
    // One pilot per craft; a person's craft has one only after its person left.
    SkirmishPilot skirmishPilots[MaxCrafts];
    std::int32_t playerCount = 1;  // people in the game, 1..MaxPlayers
    PlayerState players[MaxPlayers];
    std::vector<Projectile> projectiles;  // in flight, in launch order
    std::vector<PowerUp> powerUps;        // lying about, at most MaxPowerUps
    ParticleSystem particles;
    // What the ticks asked to be heard since the requests were last played: not saved,
    // since only this machine hears them.
    SoundRequests sounds;
};

// The state as one flat buffer: what a replay's checkpoint, a rollback and a peer's state
// are made of. The level is not in it: both sides load the same level. Neither is anything
// one machine chooses for itself (the view, the menu, sound, how craft and particles are
// drawn), so a run with a window and one without give the same buffer and the same hash.

// Writes the state into `buffer`, replacing what it held (its memory is reused), and
// answers the state's 64-bit hash, the one stored with it.
std::uint64_t SaveState(const SimState& s, std::vector<std::uint8_t>& buffer);
// Puts back a state that SaveState wrote, so that the next ticks are those that followed
// the save; the level stays the one the state has. A buffer that is cut short, damaged, of
// another layout, or whose counts or indices are out of range is refused: false, with
// the state unchanged.
bool LoadState(SimState& s, const std::uint8_t* data, std::size_t size);
// The state's 64-bit hash, as SaveState answers it.
std::uint64_t StateHash(const SimState& s);
// The hash stored in a buffer SaveState wrote; 0 for one too short to hold it.
std::uint64_t SavedHash(const std::vector<std::uint8_t>& buffer);
