#include "shell/replay_show.h"

#include <cstdio>

#include "machine/game_input.h"
#include "machine/key_bindings.h"
#include "menu/menu.h"
#include "program/notice.h"
#include "shell/local_input.h"
#include "sim/sim_state.h"
#include "view/game_sound.h"
#include "view/replay_tag.h"
#include "view/world/terrain.h"
#include "view/screen.h"

namespace {
// The most ticks a skip runs in one window tick, so that the window stays responsive: at
// the heaviest ticks about a tenth of a second.
constexpr int SkipTicksPerTick = 1500;
}  // namespace

ReplayShow::ReplayShow(const CommandLine& line, SimState& shown)
    : game(shown), path(line.replay), hashEvery(HashLineInterval(line)), fromList(line.askedInMenus), playback(shown) {}

bool ReplayShow::Begin(std::string& error) {
    if (!playback.Begin(terrain.level, path.c_str(), hashEvery, error)) return false;
    view.crosshairFollowsRecords = true;
    menus.replayMenus = true;
    menus.replayLeavesToList = fromList;
    view.promptLines = TagLines();
    return true;
}

void ReplayShow::Tick() {
    HandleLocalInput();
    // The menu's keys are its own: the replay's keys are read while it is closed.
    controls.Read([](KeyCode key) { return !screen.menuOpen && KeyDown(key); });
    if (controls.TakeBack()) GoBack();
    if (controls.Skipping())
        Skip();
    else
        for (int n = controls.TicksNow(); n > 0 && Step(); --n) {}
    view.pictureHeld = controls.Paused() || over;
    HandleMenuPointer(game, view);
    PlayTickSounds(game, view);
    LeaveOnFire();
    view.promptLines = TagLines();
}

std::vector<std::string> ReplayShow::TagLines() const {
    std::vector<std::string> lines{ReplayTagText(playback.Ticks(), playback.Length())};
    if (over && !stopped.empty()) lines.push_back(stopped);
    if (over)
        lines.emplace_back(ReplayOverLine);
    else if (*controls.State())
        lines.emplace_back(controls.State());
    return lines;
}

bool ReplayShow::Step() {
    const ReplayStatus status = playback.Tick();
    if (status == ReplayStatus::Tick) {
        roundOver = game.gameState == GameOver;
        return true;
    }
    // What stopped a file before its end is said once, the first time it is reached.
    if (!over && status != ReplayStatus::End && stopped.empty()) {
        stopped = playback.Message();
        std::fprintf(stderr, "%s\n", stopped.c_str());
    }
    over = true;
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
    if (over) controls.SkipDone();
}

// Ten seconds back, or to the start; the sounds of the ticks run on the way are not
// played. A file that can no longer be read is said, and the replay stays where it is.
void ReplayShow::GoBack() {
    controls.SkipDone();
    const std::uint32_t now = playback.Ticks();
    if (!playback.GoBack(now > BackTicks ? now - BackTicks : 0)) {
        ShowNotice(playback.Message());
        return;
    }
    game.sounds.Clear();
    roundOver = game.gameState == GameOver;
    over = false;
}

void ReplayShow::LeaveOnFire() {
    if (!over) {
        fireUp = firePressed = false;
        return;
    }
    if (!screen.menuOpen && KeyDown(keyBindings.Fire)) {
        firePressed = firePressed || fireUp;
        return;
    }
    if (firePressed && !screen.menuOpen) LeaveReplay(0);
    firePressed = false;
    fireUp = true;
}

// While a round is over the standings show the tag's lines instead.
void ReplayShow::DrawOver() const {
    if (game.gameState != GameOver) DrawReplayTag(TagLines(), ReplayKeyLines);
}

int ReplayShow::End() {
    menus.replayMenus = false;
    menus.replayLeavesToList = false;
    const ReplayStatus ended = playback.End();
    return ended == ReplayStatus::End && stopped.empty() ? 0 : 1;
}
