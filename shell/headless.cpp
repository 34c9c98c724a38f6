#include "shell/headless.h"

#include <cstdio>
#include <string>

#include "game/load_game.h"
#include "game/sim_state.h"
#include "platform/load_result.h"
#include "replay/playback.h"
#include "shell/activity.h"
#include "shell/command_line.h"
#include "shell/windowless.h"
#include "terrain/terrain.h"

namespace {
// A replay played as fast as its ticks run, on a game and level of its own.
class HeadlessReplay final : public Activity {
public:
    explicit HeadlessReplay(const CommandLine& line) : path(line.replay), hashEvery(HashLineInterval(line)) {}

    bool Begin(std::string& error) override {
        if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, level); !loaded) {
            error = "Corvelane: the level cannot be loaded: " + loaded.failure;
            return false;
        }
        return BeginPlayback(game, level, path.c_str(), hashEvery, error);
    }
    void Tick() override { status = PlaybackTick(); }
    bool Over() const override { return status != ReplayStatus::Tick; }
    bool Paced() const override { return false; }
    int End() override {
        if (status == ReplayStatus::End) return 0;
        std::fprintf(stderr, "%s\n", PlaybackMessage().c_str());
        return 1;
    }

private:
    std::string path;
    std::uint32_t hashEvery = 0;
    Level level;
    SimState game;
    ReplayStatus status = ReplayStatus::Tick;
};
}  // namespace

int RunHeadless(const CommandLine& line) {
    HeadlessReplay replay(line);
    return RunWithoutWindow(replay);
}
