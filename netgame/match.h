#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sim/player_input.h"
#include "netgame/alone_source.h"
#include "netgame/rollback_source.h"
#include "netgame/start_settings.h"
#include "replay/hash_lines.h"
#include "replay/runner.h"

struct Level;
struct SimState;
struct NetGameConfig;

// The game a network game plays, shared by the host and the joiner: the simulation run by
// one runner from the start every machine makes (or the state a late joiner receives) to
// the game's end, its recording, the hash lines of its final ticks, and the check that the
// machines still agree. The runner's source is the rollback session while the machines play
// together, and this machine's records alone once its host has gone. One-off lines for the
// player go to the notices it is given.
class Match {
public:
    using Send = RollbackSource::Send;

    // Plays on `game` over `level` as `config` asks; all must outlive the match.
    Match(SimState& game, const Level& level, const NetGameConfig& config, Send send, std::vector<std::string>& notices);
    ~Match();

    // Starts the simulation as every machine does, with `players` people, `person` this
    // machine's (-1 on a dedicated host), and records it when asked.
    void Begin(int person, int players, const StartSettings& settings);
    // Goes on in step from the state after `from.tick` ticks (`state`, a saved state) in
    // which `rounds` rounds ended. False when the state cannot be loaded.
    bool BeginLate(int person, const StartSettings& settings, const std::vector<std::uint8_t>& state,
                   const LateStart& from, std::uint32_t rounds);
    // The other machines have gone: from the last final tick, whose saved state the game
    // goes back to, `person` plays on alone (AloneSource), recorded and hashed as before.
    // False when that state cannot be loaded; the game then cannot go on.
    bool GoAlone(int person);
    // Ends the recording with the last final tick; the lines of the ticks up to it are kept
    // for the taking. The rollback session stays to be read.
    void EndRecording();
    // Ends the recording and lets the game's runner and session go: this machine plays on
    // without them.
    void Drop();

    // One pass with this machine's record: the source's ticks run. True when a tick ran.
    bool Tick(const PlayerInput& own);
    // Whether the game can go on. False, with `error` saying why, when a saved state could
    // not be loaded or the machines disagree (a desync report is written then, naming the
    // recording, with `names` and this machine's `person`).
    bool GoesOn(const std::vector<std::string>& names, int person, std::string& error);
    // A host has found a joiner out of sync (RollbackSession::TakeDisagreeing): its report,
    // named after that joiner's person, with the people by `names`.
    void ReportDropped(const Desync&, const std::vector<std::string>& names);

    // Hash lines of final states, in tick order, taken once.
    std::vector<HashLine> TakeLines();

    // The rollback session's source while the machines play together; null before, and
    // once this machine plays alone or without the game.
    RollbackSource* Source() { return rollback.get(); }
    const RollbackSource* Source() const { return rollback.get(); }
    // The rounds ended since the game's start.
    std::uint32_t Rounds() const { return runner ? runner->Log().Rounds() : 0; }
    const std::string& ReportPath() const { return reportPath; }
    int Recorded() const { return recorded; }
    bool RecordingFailed() const { return recordingFailed; }

private:
    SessionConfig Config(int person, const StartSettings& settings) const;
    void StartRecording(const StartSettings&, int players);
    void RecordingBroke();
    void WriteReport(const Desync&, const std::vector<std::string>& names, const std::string& whose);

    SimState& game;
    const Level& level;
    const NetGameConfig& config;
    Send send;
    std::vector<std::string>& notices;
    std::unique_ptr<Runner> runner;  // every tick of the game, whatever its source
    std::unique_ptr<RollbackSource> rollback;
    std::unique_ptr<AloneSource> alone;
    bool recording = false;     // the runner's log writes a replay file
    std::string recordingPath;  // of the recording under way, or of the last one made
    std::vector<HashLine> lines;  // of a runner that has gone, not yet taken
    int recorded = 0;
    bool recordingFailed = false;
    std::string reportPath;
};
