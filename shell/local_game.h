#pragma once

#include <cstdint>
#include <string>

#include "shell/activity.h"

// A game of this machine's one person by the rules its settings choose (machineGame, run
// by the session), recorded to a file or not, with the hash lines asked for.
class LocalGame final : public Activity {
public:
    // Records to `line.record` (none when empty), hash lines as HashLineInterval says.
    explicit LocalGame(const CommandLine& line);

    // Starts the game afresh; false when the recording cannot be created.
    bool Begin(std::string& error) override;
    void Tick() override;
    // 1 when the recording failed (said on standard error once), else 0.
    int End() override;

private:
    std::string recordTo;
    std::uint32_t hashEvery = 0;
};
