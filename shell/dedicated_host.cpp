#include "shell/dedicated_host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "game/load_game.h"
#include "game/settings.h"
#include "game/sim_state.h"
#include "platform/load_result.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/net_loop.h"
#include "shell/net_options.h"
#include "terrain/terrain.h"

namespace {
using Clock = std::chrono::steady_clock;

volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

constexpr auto TickLength = std::chrono::milliseconds(10);
// The most ticks one pass runs to catch up after a stall, so that the link is still
// served between them.
constexpr int MostTicksPerPass = 10;
// How long a pass waits for the link while no game runs.
constexpr int IdleWaitMs = 100;

// One game, from gathering its people to its end.
struct HostedGame {
    std::unique_ptr<NetGame> game;
    NetLines lines;
    Clock::time_point nextTick;
    bool ticking = false;
};

void Serve(EnetLink& link, HostedGame& hosted) {
    NetGame& game = *hosted.game;
    const bool playing = game.CurrentPhase() == NetGame::Phase::Playing;
    // While playing, the wait ends when the next tick is due.
    long long waitMs = IdleWaitMs;
    if (playing)
        waitMs = std::clamp<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(hosted.nextTick - Clock::now()).count(), 0, 10);
    LinkEvent event;
    if (link.Poll(event, int(waitMs))) game.OnEvent(event);
    PumpLink(link, game);
    hosted.lines.Print(game);
    if (game.CurrentPhase() == NetGame::Phase::Playing) {
        const Clock::time_point now = Clock::now();
        if (!hosted.ticking) {
            hosted.ticking = true;
            hosted.nextTick = now;
        }
        for (int n = 0; n < MostTicksPerPass && now >= hosted.nextTick; ++n) {
            game.Tick(PlayerInput{});
            hosted.nextTick += TickLength;
        }
        hosted.lines.Print(game);
    }
    for (const std::string& notice : game.TakeNotices()) std::fprintf(stderr, "%s\n", notice.c_str());
    std::fflush(stderr);
    link.Flush();
}
}  // namespace

int RunDedicatedHost(const CommandLine& line) {
    // The first round's rules come from this machine's settings, as on any host.
    LoadSettings();
    Level level;
    if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, level); !loaded) {
        std::fprintf(stderr, "Corvelane: the level cannot be loaded: %s\n", loaded.failure.c_str());
        return 1;
    }
    std::string error;
    std::unique_ptr<EnetLink> link = OpenLink(line, error);
    if (!link) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    OnStopRequest(AskToStop);
    const NetGameConfig config = NetConfig(line, level);
    int status = 0;
    SimState game;
    HostedGame hosted;
    while (!stopAsked) {
        if (!hosted.game) {
            hosted = HostedGame{};
            hosted.game = std::make_unique<NetGame>(config, LinkOutput(*link), game, level);
            hosted.lines.on = config.hashEvery > 0;
        }
        Serve(*link, hosted);
        AnnounceGame(*link, *hosted.game, config);
        if (hosted.game->CurrentPhase() == NetGame::Phase::Ended) {
            // Its people were told why; the next game gathers anew.
            status |= NetGameStatus(*hosted.game);
            hosted.game.reset();
        }
    }
    if (hosted.game) LeaveNetGame(*link, *hosted.game);
    link.reset();
    return status;
}
