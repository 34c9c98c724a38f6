#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/playback.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "shell/activity_owner.h"
#include "shell/replay_controls.h"

// A replay shown in the window (on the window's game): this machine's pointer and Escape drive only
// the menu, whose main menu offers Resume, Leave replay, Options and Quit. Each tick runs as many
// recorded ticks as the replay's keys ask (ReplayControls; a skip runs them as fast as they
// run until the next round begins, the back key goes 10 seconds back), then the menu's
// pointer and the sounds. The tag at the top left says it is a replay, how far it has played
// and which keys control it; while a round is over it stands where the standings say how the
// next round comes (ReplayPrompt). When the record ends the picture holds with "Replay over"
// in the tag, and fire leaves the replay (LeaveReplay); a file cut short or damaged says so
// on standard error and in the tag.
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
    void GoBack();
    // Fire let go after a press seen at the record's end leaves the replay.
    void LeaveOnFire();
    // The tag's lines: how far it has played and how it runs, or that it is over.
    std::vector<std::string> TagLines() const;

    SimState& game;
    std::string path;
    std::uint32_t hashEvery = 0;
    bool fromList = false;  // chosen in the Replays list, where leaving it goes back to
    Playback playback;
    ReplayControls controls;
    bool roundOver = false;  // the replayed round was over after the last tick run
    bool over = false;       // the record is over
    std::string stopped;     // what stopped the file before its end, when it did
    bool fireUp = false;     // fire seen up since the record ended
    bool firePressed = false;
};
