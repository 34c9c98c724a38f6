#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_reader.h"

struct Level;
struct SimState;

// Plays a replay file back: the recorded session, tick by tick, from its own start (the
// people and the rules of its header, never this machine's settings) on the level.

// Opens the file, checks it against this build and the level, and begins its session on
// `game` (BeginSession) with hash lines every `hashEvery` ticks. False, with `error` set to
// one line for standard error, when the file cannot be played.
bool BeginPlayback(SimState& game, const Level& level, const char* path, std::uint32_t hashEvery, std::string& error);

// Runs the next recorded tick: Tick. At the record's end the session ends (its end line)
// and the answer is End; a file cut short or damaged answers CutShort or Damaged there,
// with PlaybackMessage() saying so in one line. Once the answer is not Tick no more ticks
// run, and the answer stays.
ReplayStatus PlaybackTick();

// Ends a playback left before the record's end (Quit): the session's end line, once.
// Answers how the playback ended: End when it played to the record's end or was left
// before it, CutShort or Damaged when the file stopped it.
ReplayStatus EndPlayback();

const std::string& PlaybackMessage();

// The ticks the file says it holds (ReplayReader::Length): 0 when it does not say.
std::uint32_t PlaybackLength();
