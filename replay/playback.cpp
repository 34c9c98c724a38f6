/*
 * Plays a replay file as the source of its own GameRun. Tick calls run.Tick with this object,
 * which calls back Pass to read and run one recorded tick, and Pass leaves the reader's answer in
 * status for Tick to act on. States are kept at block starts as ticks run, and GoBack loads one,
 * seeks the reader to its mark and runs forward. The reader is closed once status leaves Tick.
 */
#include "replay/playback.h"

#include <algorithm>

#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "replay/runner.h"
#include "sim/level/level.h"

Playback::Playback(SimState& game, std::uint32_t spacing, std::size_t budget)
    : run(game), checkpoints(spacing, budget) {}

Playback::~Playback() = default;

// The file is closed as soon as the playback is over, so that it can be moved or deleted
// (on Windows an open file cannot be); what the reader said of it is kept.
void Playback::CloseReader() {
    message = reader->Message();
    reader.reset();
}

bool Playback::Begin(const Level& level, const char* file, std::uint32_t hashEvery, std::string& error) {
    reader = std::make_unique<ReplayReader>();
    path = file;
    world = level.SimulationHash();
    checkpoints.Clear();
    message.clear();
    // Status stays Damaged until the run has begun, so after a failed Begin, Tick answers Damaged
    // without touching the closed reader.
    status = ReplayStatus::Damaged;
    length = 0;
    if (!reader->Open(file, world)) {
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
    // The state is taken before the next tick is read, and only where a block starts, so the state
    // after reader->Ticks() ticks pairs with a mark the reader can seek back to and read on from.
    if (reader->AtBlockStart() && checkpoints.Due(reader->Ticks()))
        checkpoints.Keep(runner.Game(), reader->Ticks(), runner.Log().Rounds(), reader->Here());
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
    // CutShort and Damaged stop the playback without an end line.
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

bool Playback::GoBack(std::uint32_t tick) {
    // With 1800 ticks played and states kept at 0, 500, 1000 and 1500, GoBack(1200) loads the
    // state at 1000 and runs 200 ticks again.
    const Checkpoints::Point* from = checkpoints.AtOrBefore(std::min(tick, run.Ticks()));
    if (!from) return false;
    if (!reader) {
        auto reopened = std::make_unique<ReplayReader>();
        // The reader is replaced only when the reopen succeeds, so a failed reopen leaves the
        // playback as it was.
        if (!reopened->Open(path.c_str(), world)) {
            message = reopened->Message();
            return false;
        }
        reader = std::move(reopened);
    }
    if (!LoadState(run.Game(), from->state.data(), from->state.size())) {
        message = path + ": a kept state could not be loaded";
        return false;
    }
    reader->Seek(from->mark);
    run.Rewind(from->tick, from->rounds);
    ticks = from->tick;
    status = ReplayStatus::Tick;
    message.clear();
    while (run.Ticks() < tick && Tick() == ReplayStatus::Tick) {}
    return true;
}
