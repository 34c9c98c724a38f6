#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sim/player_input.h"
#include "netgame/sim_session.h"
#include "netgame/start_settings.h"
#include "replay/hash_lines.h"

struct Level;
struct SimState;
struct NetGameConfig;

// The game a network game plays, shared by the host and the joiner: the simulation behind
// its rollback session from the start every machine makes (or the state a late joiner
// receives), its recording, the hash lines of its final ticks, and the check that the
// machines still agree. One-off lines for the player go to the notices it is given.
class Match {
public:
    using Send = std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)>;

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
    // Ends the recording with the last final tick, what every machine agrees on; the lines
    // of the ticks up to it are kept for the taking. The session stays to be read.
    void EndRecording();
    // Ends the recording and lets the session go: this machine plays on without it.
    void Drop();

    // One pass with this machine's record: SimSession::Tick. True when a tick ran.
    bool Tick(const PlayerInput& own);
    // Why the game cannot go on, empty while it can: a saved state that could not be
    // loaded, or the machines disagree (a desync report is written then, naming the
    // recording, with `names` and this machine's `person`).
    std::string Trouble(const std::vector<std::string>& names, int person);

    // Hash lines of final states, in tick order, taken once.
    std::vector<HashLine> TakeLines();

    bool Running() const { return sim != nullptr; }
    SimSession& Sim() { return *sim; }
    const SimSession* Session() const { return sim.get(); }
    const std::string& ReportPath() const { return reportPath; }
    int Recorded() const { return recorded; }
    bool RecordingFailed() const { return recordingFailed; }

private:
    void StartRecording(const StartSettings&, int players);
    void RecordingBroke();

    SimState& game;
    const Level& level;
    const NetGameConfig& config;
    Send send;
    std::vector<std::string>& notices;
    std::unique_ptr<SimSession> sim;
    bool recording = false;     // the session's log writes a replay file
    std::string recordingPath;  // of the recording under way, or of the last one made
    std::vector<HashLine> lines;  // of a session that has gone, not yet taken
    int recorded = 0;
    bool recordingFailed = false;
    std::string reportPath;
};
