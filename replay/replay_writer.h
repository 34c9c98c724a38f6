#pragma once

#include "sim/player_input.h"
#include "replay/replay_format.h"

#include <cstdint>
#include <string>
#include <vector>

// Records a session into a replay file as it is played. Each second of play becomes one
// block, written whole with one write to the operating system, which is told every five
// seconds to start putting the file on disk (without waiting for it). A crash of the game
// loses at most the last second, a power cut the last seconds that had not reached the
// disk: the file reads up to its last whole block.
//
// A writer records one session. Every call returns false once anything failed; Message()
// then holds one line for standard error, such as
// "replay.crv: cannot be written: No space left on device".
class ReplayWriter {
public:
    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    // Closes the file as it stands (without the end block, like a crash after the last
    // whole block) when Finish was not called.
    ~ReplayWriter();

    // Creates or replaces the file and writes the header.
    bool Create(const char* path, const ReplayHeader& header);
    // Adds one tick: header.people records, in the people's order.
    bool Append(const PlayerInput* records);
    // Writes what is left, the end block with the tick count, puts everything on disk and
    // closes the file.
    bool Finish();

    std::uint32_t Ticks() const { return ticks_; }
    const std::string& Message() const { return message_; }

private:
    bool WriteBlock();
    bool WriteAll(const std::uint8_t* bytes, std::size_t n);
    bool Fail(const char* what, int error);

    std::string path_;
    int fd_ = -1;
    int people_ = 0;
    std::uint32_t ticks_ = 0;          // ticks appended
    std::uint32_t blockStart_ = 0;     // ticks before the block being filled
    std::uint32_t syncedTicks_ = 0;    // ticks when the disk was last asked to catch up
    replay::Lane lanes_[MaxPlayers];  // the block being filled, person by person
    std::vector<std::uint8_t> block_;     // the whole block, its 7-byte head first, as written
    std::string message_;
};
