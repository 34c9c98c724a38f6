#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/player_input.h"
#include "sim/round.h"
#include "sim/sim_state.h"
#include "platform/load_result.h"
#include "replay/game_run.h"
#include "view/world/terrain.h"
#include "program/level_file.h"
#include "tests/game/scripted_records.h"

// The Skirmish game of scripted people that the programs comparing builds play: the
// game's level read from the current folder, a session of PEOPLE people begun on it with a
// hash line every 100 ticks (recorded to `recordTo` unless empty), each person's records
// from the script. False, said on standard error under the program's name, when the level
// cannot be read or the recording cannot be made.
inline bool BeginScriptedSkirmish(const char* program, Level& level, GameRun& session, int people,
                                  const std::string& recordTo) {
    if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, level); !loaded) {
        std::fprintf(stderr, "%s: the level cannot be loaded: %s\n", program, loaded.failure.c_str());
        return false;
    }
    GameRunStart start;
    start.header.world = level.SimulationHash();
    start.header.people = static_cast<std::uint8_t>(people);
    start.header.players = static_cast<std::uint8_t>(people);
    start.header.rules = RulesByte(RoundRules{SkirmishMode, 2});
    start.hashEvery = 100;
    start.recordTo = recordTo;
    std::string error;
    if (!session.Begin(level, start, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

// Person p's record of tick t in that game.
inline PlayerInput ScriptedSkirmishRecord(int p, int t) {
    PlayerInput in = ScriptedRecord(p, t);
    in.rules = RulesByte(RoundRules{SkirmishMode, 2});
    return in;
}

// Whether a power-up that lay before a tick is gone after it: touched and used up (another
// may have appeared elsewhere meanwhile).
inline bool PowerUpTaken(const SimState& game, const PowerUp& u) {
    return std::none_of(game.powerUps.begin(), game.powerUps.end(), [&](const PowerUp& v) {
        return v.position.x == u.position.x && v.position.y == u.position.y && v.position.z == u.position.z;
    });
}
