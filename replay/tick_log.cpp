/*
 * Does the once-per-final-tick work: it appends the tick's records to an optional writer, counts
 * the round ends, and queues hash lines that TakeLines hands out and clears. The hash is computed
 * only for a tick that makes a line.
 */
#include "replay/tick_log.h"

#include <utility>

TickLog::TickLog(std::uint32_t every, std::uint32_t tick, std::uint32_t roundsBefore)
    : hashEvery(every), ticks(tick), rounds(roundsBefore) {}

bool TickLog::Record(const std::string& path, const ReplayHeader& header) {
    writer = std::make_unique<ReplayWriter>();
    if (writer->Create(path.c_str(), header)) return true;
    RecordingFailed();
    return false;
}

void TickLog::RecordingFailed() {
    error = writer->Message();
    failed = true;
    writer.reset();
}

bool TickLog::Take(const PlayerInput* records, bool roundEnded, const std::function<std::uint64_t()>& hash) {
    // Ticks are numbered on from the tick the log started at.
    const std::uint32_t tick = ++ticks;
    bool recorded = true;
    if (writer && !writer->Append(records)) {
        RecordingFailed();
        recorded = false;
    }
    if (roundEnded) ++rounds;
    if (!hashEvery) return recorded;
    const bool due = tick % hashEvery == 0;
    if (roundEnded || due) {
        const std::uint64_t h = hash();
        if (roundEnded) lines.push_back(HashLine{HashLine::RoundOver, rounds, tick, h});
        if (due) lines.push_back(HashLine{HashLine::Tick, 0, tick, h});
    }
    return recorded;
}

std::vector<HashLine> TickLog::TakeLines() { return std::exchange(lines, {}); }

bool TickLog::Finish() {
    if (writer && !writer->Finish()) RecordingFailed();
    // After this the writer is gone, so a later call only repeats whether anything failed.
    writer.reset();
    return !failed;
}
