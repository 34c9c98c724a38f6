#include "shell/replay_show.h"

#include <cstdio>

#include "machine/game_input.h"
#include "view/game_sound.h"
#include "shell/local_input.h"
#include "view/replay_tag.h"
#include "sim/sim_state.h"
#include "menu/menu.h"
#include "program/notice.h"
#include "view/world/terrain.h"
#include "view/screen.h"

namespace {
// The most ticks a skip runs in one window tick, so that the window stays responsive: at
// the heaviest ticks about a tenth of a second.
constexpr int SkipTicksPerTick = 1500;
}  // namespace

ReplayShow::ReplayShow(const CommandLine& line, SimState& shown)
    : game(shown), path(line.replay), hashEvery(HashLineInterval(line)), playback(shown) {}

bool ReplayShow::Begin(std::string& error) {
    if (!playback.Begin(terrain.level, path.c_str(), hashEvery, error)) return false;
    view.crosshairFollowsRecords = true;
    menus.replayMenus = true;
    return true;
}

void ReplayShow::Tick() {
    HandleLocalInput();
    // The menu's keys are its own: the replay's keys are read while it is closed.
    controls.Read([](KeyCode key) { return !screen.menuOpen && KeyDown(key); });
    if (controls.Skipping())
        Skip();
    else
        for (int n = controls.TicksNow(); n > 0 && Step(); --n) {}
    HandleMenuPointer(game, view);
    PlayTickSounds(game, view);
}

bool ReplayShow::Step() {
    const ReplayStatus status = playback.Tick();
    if (status == ReplayStatus::Tick) {
        roundOver = game.gameState == GameOver;
        return true;
    }
    if (!overShown) {
        overShown = true;
        HoldNotice("Replay over");
        if (status != ReplayStatus::End) {
            std::fprintf(stderr, "%s\n", playback.Message().c_str());
            HoldNotice(playback.Message());
        }
    }
    return false;
}

// Runs until a round that is over has given way to the next, or the record ends; the
// sounds of the ticks passed over are not played.
void ReplayShow::Skip() {
    bool sawOver = roundOver;
    for (int n = 0; n < SkipTicksPerTick; ++n) {
        if (!Step()) break;
        game.sounds.Clear();
        if (roundOver) {
            sawOver = true;
        } else if (sawOver) {
            controls.SkipDone();
            return;
        }
    }
    if (overShown) controls.SkipDone();
}

void ReplayShow::DrawOver() const {
    DrawReplayTag(ReplayTagText(playback.Ticks(), playback.Length()).c_str(), controls.State(), ReplayKeyLines);
}

int ReplayShow::End() {
    menus.replayMenus = false;
    return playback.End() == ReplayStatus::End ? 0 : 1;
}
