#include "replay/playback.h"

#include <memory>

#include "game/player_input.h"
#include "game/players.h"
#include "replay/session.h"
#include "terrain/level.h"

namespace {
std::unique_ptr<ReplayReader> reader;
ReplayStatus status = ReplayStatus::End;
}  // namespace

bool BeginPlayback(SimState& game, const Level& level, const char* path, std::uint32_t hashEvery, std::string& error) {
    reader = std::make_unique<ReplayReader>();
    status = ReplayStatus::Damaged;
    if (!reader->Open(path, level.SimulationHash())) {
        error = reader->Message();
        return false;
    }
    SessionStart start;
    start.header = reader->Header();
    start.hashEvery = hashEvery;
    if (!BeginSession(game, level, start, error)) return false;
    status = ReplayStatus::Tick;
    return true;
}

ReplayStatus PlaybackTick() {
    if (status != ReplayStatus::Tick) return status;
    PlayerInput records[MaxPlayers] = {};
    status = reader->Next(records);
    if (status == ReplayStatus::Tick) {
        SessionTick(records);
    } else if (status == ReplayStatus::End) {
        EndSession();
    }
    return status;
}

ReplayStatus EndPlayback() {
    if (status == ReplayStatus::Tick) {
        EndSession();
        status = ReplayStatus::End;
    }
    return status;
}

const std::string& PlaybackMessage() {
    static const std::string none;
    return reader ? reader->Message() : none;
}
