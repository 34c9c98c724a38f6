#pragma once

#include <cstdint>
#include <string>

#include "shell/activity.h"

// A replay shown in the window (machineGame): this machine's pointer and Escape drive only
// the menu, and each tick runs the next recorded tick (none once the record is over), then
// the menu's pointer and the sounds. When the record ends the picture holds with
// "Replay over" at the top until Quit; a file cut short or damaged says so on standard
// error and beside it.
class ReplayShow final : public Activity {
public:
    explicit ReplayShow(const CommandLine& line);

    // False when the file cannot be played.
    bool Begin(std::string& error) override;
    void Tick() override;
    // 0 when it played to the record's end or was left before it; 1 when the file stopped it.
    int End() override;

private:
    std::string path;
    std::uint32_t hashEvery = 0;
    bool overShown = false;
};
