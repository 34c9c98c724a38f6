/*
 * Drives one Runner over a game. Begin starts the simulation and replaces the runner with one
 * whose log hashes and may record. Tick passes a source and prints the log's new lines, End prints
 * the end line once and finishes the file, and Rewind replaces the runner with a log that counts
 * on from an earlier state and starts no recording.
 */
#include "replay/game_run.h"

#include <algorithm>

#include "sim/round.h"
#include "sim/sim_state.h"
#include "replay/hash_lines.h"

GameRun::GameRun(SimState& game) : runner(game, 1, TickLog()) {}

bool GameRun::Begin(const Level& level, const GameRunStart& start, std::string& error) {
    SimState& game = runner.Game();
    SimStart sim;
    sim.rules = RulesFromByte(start.header.rules);
    sim.players = start.header.players;
    sim.nextRoundDelay = std::int32_t(start.header.nextRoundDelay);
    StartSimulation(game, level, sim);
    hashEvery = start.hashEvery;
    runner = Runner(game, 1, TickLog(hashEvery));
    running = true;
    printedTo = 0;
    endPrinted = false;
    if (!start.recordTo.empty() && !runner.Log().Record(start.recordTo, start.header)) {
        error = runner.Log().Error();
        return false;
    }
    if (hashEvery) PrintTickLine(0, StateHash(game));
    return true;
}

bool GameRun::Tick(TickSource& source, const PlayerInput& own) {
    const bool failedBefore = runner.Log().Failed();
    runner.Pass(source, own);
    // A run not begun, or ended, prints nothing of the ticks it runs.
    for (const HashLine& line : runner.Log().TakeLines())
        if (running && line.tick > printedTo) PrintHashLine(line);
    // False only in the pass where the log turned failed; a pass whose log had already failed
    // before it answers true.
    return failedBefore || !runner.Log().Failed();
}

bool GameRun::End() {
    if (!running) return !runner.Log().Failed();
    running = false;
    if (hashEvery && !endPrinted) PrintEndLine(runner.Log().Ticks(), StateHash(runner.Game()));
    endPrinted = true;
    return runner.Log().Finish();
}

void GameRun::Rewind(std::uint32_t tick, std::uint32_t rounds) {
    // The max keeps the farthest tick already printed across several rewinds: after running to
    // 1200 and going back to 1000, the lines up to 1200 are held back and 1201 prints.
    printedTo = std::max(printedTo, runner.Log().Ticks());
    runner = Runner(runner.Game(), 1, TickLog(hashEvery, tick, rounds));
    running = true;
}
