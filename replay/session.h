#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_format.h"

struct Level;
struct PlayerInput;
struct SimState;

// A session: the simulation from its start to its end, whether played here, replayed from
// a file. Every tick it runs is counted from the start, written to a replay file while one
// is recorded, and reported in hash lines when they are asked for. There is one session at
// a time; it runs the game it was begun on.

struct SessionStart {
    ReplayHeader header;          // the people, the first round's rules and the world played over
    std::uint32_t hashEvery = 0;  // a tick line every this many ticks; 0: no hash lines at all
    std::string recordTo;         // the replay file to write; empty: none
};

// Starts `game` afresh on the level from the header's people and rules, creates the replay
// file, and prints the line of tick 0. False, with `error` set to one line for standard
// error, when the file cannot be created; nothing is then recorded. The game and the level
// must outlive the session.
bool BeginSession(SimState& game, const Level& level, const SessionStart& start, std::string& error);

// Runs the next tick of the session's game with the records of its people, records them
// and prints the tick's lines (none once the session has ended). False in the tick whose
// recording failed (SessionError() says why); the session goes on, unrecorded.
bool SessionTick(const PlayerInput* inputs);

// Ends the session once: prints its end line and finishes the replay file. False when
// the recording failed, now or before.
bool EndSession();

std::uint32_t SessionTicks();        // ticks run since the session's start
const std::string& SessionError();   // why the recording failed
