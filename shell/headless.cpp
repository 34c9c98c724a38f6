#include "shell/headless.h"

#include <cstdio>
#include <string>
#include <vector>

#include "sim/sim_state.h"
#include "view/standings.h"
#include "program/view.h"
#include "platform/clock.h"
#include "platform/load_result.h"
#include "replay/playback.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "program/loop.h"
#include "program/level_file.h"
#include "sim/level/level.h"

namespace {
// A replay played as fast as its ticks run, on a game and level of its own. It ends with
// one line on standard error that sums it up: the ticks, each round that ended with its
// winner, and the seconds it took, such as
// "game.crv: 5230 ticks, 2 rounds (1: Craft 3 wins, 2: Craft 1 forfeited), 0.35 s".
class HeadlessReplay final : public Activity {
public:
    explicit HeadlessReplay(const CommandLine& line) : path(line.replay), hashEvery(HashLineInterval(line)) {}

    bool Begin(std::string& error) override {
        if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, level); !loaded) {
            error = "Corvelane: the level cannot be loaded: " + loaded.failure;
            return false;
        }
        started = TimeMs();
        return playback.Begin(level, path.c_str(), hashEvery, error);
    }
    void Tick() override {
        const std::uint32_t rounds = playback.Rounds();
        status = playback.Tick();
        if (playback.Rounds() > rounds) winners.push_back(RoundResult(game, View{}));
    }
    bool Over() const override { return status != ReplayStatus::Tick; }
    bool Paced() const override { return false; }
    int End() override {
        const int exit = status == ReplayStatus::End ? 0 : 1;
        if (exit) std::fprintf(stderr, "%s\n", playback.Message().c_str());
        std::fprintf(stderr, "%s\n", Summary().c_str());
        return exit;
    }

private:
    std::string Summary() const {
        std::string rounds;
        for (std::size_t r = 0; r < winners.size(); ++r)
            rounds += (r ? ", " : " (") + std::to_string(r + 1) + ": " + winners[r] + (r + 1 == winners.size() ? ")" : "");
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", double(TimeMs() - started) / 1000.0);
        return path + ": " + std::to_string(playback.Ticks()) + " ticks, " + std::to_string(winners.size()) +
               (winners.size() == 1 ? " round" : " rounds") + rounds + ", " + seconds;
    }

    std::string path;
    std::uint32_t hashEvery = 0;
    Level level;
    SimState game;
    Playback playback{game};
    ReplayStatus status = ReplayStatus::Tick;
    std::uint32_t started = 0;           // TimeMs() at the start
    std::vector<std::string> winners;    // of each round that ended, in order
};
}  // namespace

int RunHeadless(const CommandLine& line) {
    HeadlessReplay replay(line);
    return RunWithoutWindow(replay);
}
