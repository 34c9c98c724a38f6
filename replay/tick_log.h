#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/player_input.h"
#include "replay/hash_lines.h"
#include "replay/replay_format.h"
#include "replay/replay_writer.h"

// What every way of running does once with each tick that is final, whether played here,
// read from a replay file or confirmed by every machine of a network game: writes its
// records to the recording, counts the round it ended, and makes the hash lines asked for
// (a round's line before the tick line of the same tick; none at all for `hashEvery` 0).
class TickLog {
public:
    // A tick line every `hashEvery` ticks (0: none); the log starts from the state after
    // `tick` ticks, in which `rounds` rounds ended.
    explicit TickLog(std::uint32_t hashEvery = 0, std::uint32_t tick = 0, std::uint32_t rounds = 0);

    // Records every tick from now on into a new replay file with this header. False, with
    // Error() set, when the file cannot be created.
    bool Record(const std::string& path, const ReplayHeader& header);

    // The next tick: it ran with `records` (the header's people of them when recording),
    // and ended a round or not; `hash` answers the hash of the state it left, asked only
    // when a line needs it. False in the tick whose recording failed (Error() says why);
    // the log goes on unrecorded.
    bool Take(const PlayerInput* records, bool roundEnded, const std::function<std::uint64_t()>& hash);

    // The lines made since the last call, in tick order.
    std::vector<HashLine> TakeLines();

    // Ends the recording with its end block. False when the recording failed, now or before.
    bool Finish();

    bool Recording() const { return writer != nullptr; }
    bool Failed() const { return failed; }
    std::uint32_t Ticks() const { return ticks; }
    std::uint32_t Rounds() const { return rounds; }  // round ends taken
    const std::string& Error() const { return error; }

private:
    void RecordingFailed();

    std::uint32_t hashEvery = 0;
    std::uint32_t ticks = 0;
    std::uint32_t rounds = 0;
    std::vector<HashLine> lines;
    std::unique_ptr<ReplayWriter> writer;
    bool failed = false;
    std::string error;
};
