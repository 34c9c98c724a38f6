#pragma once

#include "sim/player_input.h"
#include "replay/replay_format.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class ReplayStatus {
    Tick,      // the next tick's records are filled in
    End,       // the session ended here, as recorded
    CutShort,  // the file stops after the last whole block (a crash while recording)
    Damaged,   // the file is damaged or unreadable before its end
};

// Plays a replay file back tick by tick. A replay is untrusted input: the reader checks
// every field, holds at most one block in memory whatever the file claims, and answers
// every file with ticks and then one of End, CutShort or Damaged. Any answer other than
// Tick comes with Message(), one line for standard error such as
// "replay.crv: cut short after tick 5230".
class ReplayReader {
public:
    ReplayReader() = default;
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;
    ~ReplayReader();

    // Opens the file and checks its header: a Corvelane replay of this format, made by a
    // build with this simulation (SimulationBuildId), over the same `world`. False, with
    // Message() set, when it can't be played.
    bool Open(const char* path, std::uint64_t world);
    const ReplayHeader& Header() const { return header_; }
    // The ticks the file's end block counts, read when it opens: the whole length of a
    // finished recording; 0 when the file has no end block that checks out (cut short).
    std::uint32_t Length() const { return length_; }

    // Fills Header().people records with the next tick. Once the answer is not Tick, it
    // stays the same.
    ReplayStatus Next(PlayerInput* records);

    // Where the file stands at the start of a block, to be read again from there: a block's
    // records are told against those before them, so the mark holds those too.
    struct Mark {
        std::uint64_t offset = 0;
        std::uint32_t ticks = 0;
        replay::Track tracks[MaxPlayers];
    };
    // Whether the next tick is a block's first, where Here() may be taken.
    bool AtBlockStart() const { return file_ && stopped_ == ReplayStatus::Tick && nextTick_ == blockTicks_; }
    Mark Here() const;
    // Reads on from a mark that Here() gave on this file: Next() then hands out the tick
    // after mark.ticks. The file must be open (Open, again when it had stopped).
    void Seek(const Mark& mark);

    // Ticks handed out so far.
    std::uint32_t Ticks() const { return ticks_; }
    const std::string& Message() const { return message_; }

private:
    ReplayStatus ReadBlock();
    ReplayStatus Stop(ReplayStatus status, const std::string& what);
    ReplayStatus CutShort();
    ReplayStatus Damaged(std::uint64_t at);
    ReplayStatus Unreadable();
    ReplayStatus CutOrDamaged(std::uint64_t at, std::uint64_t zerosFrom);
    bool OnlyZerosFrom(std::uint64_t at);
    bool Refuse(const std::string& what);
    std::uint32_t ReadLength();

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t offset_ = 0;  // where the next block starts
    ReplayHeader header_;
    std::uint32_t ticks_ = 0;
    std::uint32_t length_ = 0;
    int blockTicks_ = 0;  // ticks of the block in memory
    int nextTick_ = 0;    // the next of them to hand out
    ReplayStatus stopped_ = ReplayStatus::Tick;
    replay::Track tracks_[MaxPlayers];
    std::vector<std::uint8_t> payload_;
    std::vector<PlayerInput> decoded_;
    std::string message_;
};
