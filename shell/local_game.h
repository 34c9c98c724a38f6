#pragma once

#include <cstdint>
#include <string>

#include "replay/local_source.h"
#include "replay/game_run.h"
#include "program/activity.h"
#include "program/command_line.h"

struct SimState;

// A game of this machine's one person by the rules its settings choose (on the window's
// game, run by its GameRun from this machine's devices), recorded to the file asked for or else into the replays kept
// (RecordingPath), with the hash lines asked for.
class LocalGame final : public Activity {
public:
    // Records to `line.record` (none when empty), hash lines as HashLineInterval says.
    LocalGame(const CommandLine& line, SimState& game);

    // Starts the game afresh; false when the file asked for cannot be created.
    bool Begin(std::string& error) override;
    void Tick() override;
    // 1 when the recording asked for failed (said on standard error once), else 0. A kept
    // replay of a game that ran no tick is removed.
    int End() override;

    const GameRun& Played() const { return run; }

private:
    GameRun run;
    LocalSource source;
    std::string recordTo;
    std::uint32_t hashEvery = 0;
    bool kept = false;     // the game is recorded into the replays kept
    std::string keptPath;  // that file
};

// A fresh game of this machine's one person by the rules its settings choose, on the level
// drawn: what the window shows before an activity starts its own, and after a network game.
void StartGameOfOne(SimState& game);
