#include "replay/playback.h"

#include <memory>

#include "game/player_input.h"
#include "game/players.h"
#include "replay/session.h"
#include "terrain/level.h"

namespace {
std::unique_ptr<ReplayReader> reader;  // open while the playback runs
std::string message;
std::uint32_t length = 0;
ReplayStatus status = ReplayStatus::End;

// The file is closed as soon as the playback is over, so that it can be moved or deleted
// (on Windows an open file cannot be); what the reader said of it is kept.
void CloseReader() {
    message = reader->Message();
    reader.reset();
}
}  // namespace

bool BeginPlayback(SimState& game, const Level& level, const char* path, std::uint32_t hashEvery, std::string& error) {
    reader = std::make_unique<ReplayReader>();
    message.clear();
    status = ReplayStatus::Damaged;
    length = 0;
    if (!reader->Open(path, level.SimulationHash())) {
        error = reader->Message();
        CloseReader();
        return false;
    }
    length = reader->Length();
    SessionStart start;
    start.header = reader->Header();
    start.hashEvery = hashEvery;
    if (!BeginSession(game, level, start, error)) {
        CloseReader();
        return false;
    }
    status = ReplayStatus::Tick;
    return true;
}

ReplayStatus PlaybackTick() {
    if (status != ReplayStatus::Tick) return status;
    PlayerInput records[MaxPlayers] = {};
    status = reader->Next(records);
    if (status == ReplayStatus::Tick) {
        SessionTick(records);
        return status;
    }
    if (status == ReplayStatus::End) EndSession();
    CloseReader();
    return status;
}

ReplayStatus EndPlayback() {
    if (status == ReplayStatus::Tick) {
        EndSession();
        status = ReplayStatus::End;
        CloseReader();
    }
    return status;
}

const std::string& PlaybackMessage() {
    return message;
}

std::uint32_t PlaybackLength() { return length; }
