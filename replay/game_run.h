#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_format.h"
#include "replay/runner.h"

struct Level;
struct PlayerInput;
struct SimState;

// What a run begins from: the game's start, its recording and its hash lines.
struct GameRunStart {
    ReplayHeader header;          // the people, the first round's rules and the world played over
    std::uint32_t hashEvery = 0;  // a tick line every this many ticks; 0: no hash lines at all
    std::string recordTo;         // the replay file to write; empty: none
};

// One run of a game from its start to its end, played here or replayed from a file, by a
// Runner from a source of records. Every tick it runs is counted from the start, written to
// a replay file while one is recorded, and reported in hash lines when they are asked for.
// A run not begun runs its game as it stands, unrecorded and without lines.
class GameRun {
public:
    explicit GameRun(SimState& game);

    // Starts the game afresh on the level from the header's people and rules, creates the
    // replay file, and prints the line of tick 0. False, with `error` set to one line for
    // standard error, when the file cannot be created; nothing is then recorded. The game
    // and the level must outlive the run.
    bool Begin(const Level& level, const GameRunStart& start, std::string& error);

    // One pass of `source` with this machine's record `own`: its ticks run, are recorded and
    // print their lines (none once the run has ended). False in the pass whose
    // recording failed (Error() says why); the run goes on, unrecorded.
    bool Tick(TickSource& source, const PlayerInput& own);

    // Ends the run once: prints its end line and finishes the replay file. False when
    // the recording failed, now or before.
    bool End();

    // Goes on from a state the game was put back to: the state after `tick` ticks, in which
    // `rounds` rounds had ended (a replay gone back; it records nothing). The ticks run
    // again print no line that was printed before, and an ended run runs again (its
    // end line is not printed a second time), so the lines are those of one straight run.
    void Rewind(std::uint32_t tick, std::uint32_t rounds);

    std::uint32_t Ticks() const { return runner.Log().Ticks(); }  // ticks run since the start
    std::uint32_t Rounds() const { return runner.Log().Rounds(); }  // rounds ended since the start
    const std::string& Error() const { return runner.Log().Error(); }  // why the recording failed
    SimState& Game() const { return runner.Game(); }

private:
    std::uint32_t hashEvery = 0;
    Runner runner;
    bool running = false;
    std::uint32_t printedTo = 0;  // the lines of the ticks up to this one have been printed
    bool endPrinted = false;
};
