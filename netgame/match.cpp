/*
 * Begin or BeginLate makes one Runner over the game and a RollbackSource that feeds it. Tick hands
 * this machine's record to the rollback source while the machines play together, or to the
 * AloneSource that GoAlone puts in its place. Only Begin starts a recording. EndRecording collects
 * the final ticks before it finishes the file, then moves the runner's hash lines into `lines`, so
 * they outlast Drop. GoesOn reads the session after ticks and writes the desync report.
 */
#include "netgame/match.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "sim/round.h"
#include "sim/sim_state.h"
#include "sim/state_dump.h"
#include "net/desync_report.h"
#include "netgame/net_game.h"

Match::Match(SimState& g, const Level& l, const NetGameConfig& c, Send s, std::vector<std::string>& n)
    : game(g), level(l), config(c), send(std::move(s)), notices(n) {}

Match::~Match() { EndRecording(); }

// The session always spans MaxPlayers places, whatever number of people the game starts with; only
// the local person and the input delay vary.
SessionConfig Match::Config(int person, const StartSettings& settings) const {
    SessionConfig session;
    session.people = MaxPlayers;
    session.local = person;
    session.inputDelay = settings.inputDelay;
    return session;
}

void Match::Begin(int person, int players, const StartSettings& settings) {
    SimStart start;
    start.rules = RulesFromByte(settings.rules);
    start.players = players;
    start.nextRoundDelay = settings.nextRoundDelay;
    StartSimulation(game, level, start);

    const SessionConfig session = Config(person, settings);
    // A negative hash interval is clamped to 0, which asks for no hash lines.
    runner = std::make_unique<Runner>(game, RollbackSource::Depth(session),
                                      TickLog(std::uint32_t(std::max(config.hashEvery, 0))));
    // Made after the runner, because the source is handed a reference to it.
    rollback = std::make_unique<RollbackSource>(game, *runner, session, send);
    StartRecording(settings, players);
}

bool Match::BeginLate(int person, const StartSettings& settings, const std::vector<std::uint8_t>& state,
                      const LateStart& from, std::uint32_t rounds) {
    // The start puts everything in place that a saved state leaves alone.
    SimStart fresh;
    fresh.rules = RulesFromByte(settings.rules);
    fresh.nextRoundDelay = settings.nextRoundDelay;
    StartSimulation(game, level, fresh);
    // On a failed load no runner or session is made, so Tick runs nothing.
    if (!LoadState(game, state.data(), state.size())) return false;

    // A replay holds a game from its start: one joined under way is not recorded.
    if (!config.recordTo.empty() && !config.keptRecording) {
        // A kept recording is skipped silently and does not count as a failure.
        notices.push_back(LateRecordingText);
        recordingFailed = true;
    }
    const SessionConfig session = Config(person, settings);
    runner = std::make_unique<Runner>(game, RollbackSource::Depth(session),
                                      TickLog(std::uint32_t(std::max(config.hashEvery, 0)), from.tick, rounds));
    rollback = std::make_unique<RollbackSource>(game, *runner, session, send, from);
    return true;
}

bool Match::GoAlone(int person) {
    rollback->CollectFinalTicks();
    // The ticks run past the last final one were predicted from records that will not come.
    const std::uint32_t final = rollback->FinalTick();
    const std::vector<std::uint8_t>* saved = rollback->Rollback().SavedState(final);
    const bool loaded = saved && LoadState(game, saved->data(), saved->size());
    // The session goes whether or not the state loaded; after a failure neither source remains,
    // and Tick returns false.
    rollback.reset();
    if (!loaded) return false;
    alone = std::make_unique<AloneSource>(person, final);
    return true;
}

// The game's start as a replay's header, and every final tick from here on into the file.
// A file that cannot be made or written is said once; the game goes on unrecorded.
void Match::StartRecording(const StartSettings& settings, int players) {
    if (config.recordTo.empty()) return;
    // For example, with recordedBefore 0 the first game here is written to recordTo itself and the
    // second to recordTo ".2"; with recordedBefore 2 the first is ".3".
    const int number = config.recordedBefore + recorded + 1;
    recordingPath = number == 1 ? config.recordTo : config.recordTo + "." + std::to_string(number);
    ReplayHeader header;
    header.world = settings.world;
    header.people = MaxPlayers;
    header.rules = settings.rules;
    // Clamped so the count fits its byte, and a negative delay becomes 0.
    header.players = std::uint8_t(std::clamp(players, 1, MaxPlayers));
    header.nextRoundDelay = std::uint32_t(std::max(settings.nextRoundDelay, 0));
    // Set before Record, so a file that cannot be opened still uses up its number and is handled
    // by RecordingBroke.
    recording = true;
    ++recorded;
    if (!runner->Log().Record(recordingPath, header)) {
        RecordingBroke();
        return;
    }
    // A dedicated host records game after game for as long as it runs.
    if (config.role == NetRole::DedicatedHost) config.recordings->Wrote(recordingPath);
}

void Match::RecordingBroke() {
    notices.push_back(runner->Log().Error());
    // A failure counts against the game only for a recording that was asked for, not a kept one.
    recordingFailed = !config.keptRecording;
    recording = false;
}

void Match::EndRecording() {
    if (!runner) return;
    if (rollback) rollback->CollectFinalTicks();
    // A repeated call finds `recording` false and only gathers any new lines.
    if (recording && !runner->Log().Finish()) RecordingBroke();
    recording = false;
    for (const HashLine& line : runner->Log().TakeLines()) lines.push_back(line);
}

void Match::Drop() {
    // The recording is finished while runner and session still exist; the session goes before the
    // runner it refers to.
    EndRecording();
    rollback.reset();
    alone.reset();
    runner.reset();
}

bool Match::Tick(const PlayerInput& own) {
    bool ran = false;
    if (rollback)
        ran = rollback->Tick(own);
    else if (alone)
        ran = runner->Pass(*alone, own);
    // A write that fails mid-game is caught after each pass and said once.
    if (recording && runner->Log().Failed()) RecordingBroke();
    return ran;
}

bool Match::GoesOn(const std::vector<std::string>& names, int person, std::string& error) {
    if (rollback->Broken()) {
        error = "Network game ended: a saved state could not be loaded";
        return false;
    }
    const Desync* d = rollback->Rollback().OutOfSync();
    if (!d) return true;
    // Person -1, a dedicated host, is named "host"; person 0 becomes "person-1".
    WriteReport(*d, names, person >= 0 ? "person-" + std::to_string(person + 1) : "host");
    error = "Out of sync at tick " + std::to_string(d->tick);
    return false;
}

void Match::ReportDropped(const Desync& d, const std::vector<std::string>& names) {
    WriteReport(d, names, "dropped-person-" + std::to_string(d.person + 1));
}

// desync-tick-T-WHOSE.txt in the report folder, of which the host keeps the newest few.
void Match::WriteReport(const Desync& d, const std::vector<std::string>& names, const std::string& whose) {
    char file[96];
    // For example, tick 1200 and "person-2" give "/desync-tick-1200-person-2.txt"; a name too long
    // for the buffer is cut short.
    std::snprintf(file, sizeof file, "/desync-tick-%" PRIu32 "-%s.txt", d.tick, whose.c_str());
    reportPath = config.reportFolder + file;
    std::vector<std::string> state;
    DumpSavedState(d.state.data(), d.state.size(), state);
    std::string unwritten;
    const std::string recordedIn = recording ? recordingPath : std::string();
    if (WriteDesyncReport(reportPath, d, rollback->Rollback(), names, state, unwritten, recordedIn)) {
        // Only reports actually written count toward the host's bound.
        config.reports->Wrote(reportPath);
        notices.push_back("Desync report written to " + reportPath +
                          (recordedIn.empty() ? "" : "; the game is recorded in " + recordedIn));
    } else {
        notices.push_back("No desync report: " + unwritten);
    }
}

std::vector<HashLine> Match::TakeLines() {
    // Lines of runners already gone come first, then the current runner's, keeping tick order.
    std::vector<HashLine> taken = std::exchange(lines, {});
    if (runner)
        for (const HashLine& line : runner->Log().TakeLines()) taken.push_back(line);
    return taken;
}
