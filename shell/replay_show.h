#pragma once

#include <cstdint>
#include <string>

#include "replay/playback.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "shell/activity_owner.h"
#include "shell/replay_controls.h"

// A replay shown in the window (on the window's game): this machine's pointer and Escape drive only
// the menu, whose main menu offers Resume, Options and Quit. Each tick runs as many
// recorded ticks as the replay's keys ask (ReplayControls; a skip runs them as fast as they
// run until the next round begins), then the menu's pointer and the sounds. The tag at the
// top left says it is a replay, how far it has played and which keys control it. When the
// record ends the picture holds with "Replay over" at the top until Quit; a file cut short
// or damaged says so on standard error and beside it.
class ReplayShow final : public Activity, public Overlay {
public:
    ReplayShow(const CommandLine& line, SimState& game);

    // False when the file cannot be played.
    bool Begin(std::string& error) override;
    void Tick() override;
    void DrawOver() const override;
    // 0 when it played to the record's end or was left before it; 1 when the file stopped it.
    int End() override;

    const ReplayControls& Controls() const { return controls; }
    const Playback& Played() const { return playback; }

private:
    // Runs one recorded tick; false once the record is over.
    bool Step();
    void Skip();

    SimState& game;
    std::string path;
    std::uint32_t hashEvery = 0;
    Playback playback;
    ReplayControls controls;
    bool roundOver = false;  // the replayed round was over after the last tick run
    bool overShown = false;
};
