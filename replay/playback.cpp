#include "replay/playback.h"

#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "replay/runner.h"
#include "sim/level/level.h"

Playback::Playback(SimState& game) : run(game) {}

Playback::~Playback() = default;

// The file is closed as soon as the playback is over, so that it can be moved or deleted
// (on Windows an open file cannot be); what the reader said of it is kept.
void Playback::CloseReader() {
    message = reader->Message();
    reader.reset();
}

bool Playback::Begin(const Level& level, const char* path, std::uint32_t hashEvery, std::string& error) {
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
    GameRunStart start;
    start.header = reader->Header();
    start.hashEvery = hashEvery;
    if (!run.Begin(level, start, error)) {
        CloseReader();
        return false;
    }
    status = ReplayStatus::Tick;
    return true;
}

bool Playback::Pass(Runner& runner, const PlayerInput&) {
    PlayerInput records[MaxPlayers] = {};
    status = reader->Next(records);
    if (status != ReplayStatus::Tick) return false;
    ticks = runner.Log().Ticks() + 1;
    runner.Run(ticks, records);
    return true;
}

std::uint64_t Playback::FinalHash(const SimState& game, std::uint32_t) const { return StateHash(game); }

ReplayStatus Playback::Tick() {
    if (status != ReplayStatus::Tick) return status;
    run.Tick(*this, PlayerInput{});
    if (status == ReplayStatus::Tick) return status;
    if (status == ReplayStatus::End) run.End();
    CloseReader();
    return status;
}

ReplayStatus Playback::End() {
    if (status == ReplayStatus::Tick) {
        run.End();
        status = ReplayStatus::End;
        CloseReader();
    }
    return status;
}
