#include "shell/dedicated_host.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "game/load_game.h"
#include "game/settings.h"
#include "game/sim_state.h"
#include "platform/clock.h"
#include "platform/load_result.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/net_loop.h"
#include "shell/net_options.h"
#include "shell/tick_pace.h"
#include "terrain/terrain.h"

namespace {
volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

// How long a pass waits for the link while no game runs.
constexpr std::uint32_t IdleWaitMs = 100;

// One game, from gathering its people to its end.
struct HostedGame {
    std::unique_ptr<NetGame> game;
    NetLines lines;
    TickPace pace;
    bool ticking = false;
};

void Serve(EnetLink& link, HostedGame& hosted) {
    NetGame& game = *hosted.game;
    const bool playing = game.CurrentPhase() == NetGame::Phase::Playing;
    // While playing, the wait ends when the next tick is due.
    const std::uint32_t waitMs = playing && hosted.ticking ? hosted.pace.UntilNext(TimeMs()) : playing ? 0 : IdleWaitMs;
    LinkEvent event;
    if (link.Poll(event, int(waitMs))) game.OnEvent(event);
    PumpLink(link, game);
    hosted.lines.Print(game);
    if (game.CurrentPhase() == NetGame::Phase::Playing) {
        const std::uint32_t now = TimeMs();
        if (!hosted.ticking) {
            hosted.ticking = true;
            hosted.pace.Start(now - TickPace::TickLength);  // the first tick at once
        }
        for (std::uint32_t due = hosted.pace.Due(now); due > 0; --due) game.Tick(PlayerInput{});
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
    NetGameConfig next = config;
    SimState game;
    HostedGame hosted;
    while (!stopAsked) {
        if (!hosted.game) {
            hosted = HostedGame{};
            hosted.game = std::make_unique<NetGame>(next, LinkOutput(*link), game, level);
            hosted.lines.on = config.hashEvery > 0;
        }
        Serve(*link, hosted);
        AnnounceGame(*link, *hosted.game, config);
        if (hosted.game->CurrentPhase() == NetGame::Phase::Ended) {
            // Its people were told why; the next game gathers anew.
            status |= NetGameStatus(*hosted.game);
            next.recordedBefore += hosted.game->Recorded();
            hosted.game.reset();
        }
    }
    if (hosted.game) {
        LeaveNetGame(*link, *hosted.game);
        // The lines of ticks that became final as the game was left: its recording holds them.
        hosted.lines.Print(*hosted.game);
        for (const std::string& notice : hosted.game->TakeNotices()) std::fprintf(stderr, "%s\n", notice.c_str());
        status |= NetGameStatus(*hosted.game);
    }
    link.reset();
    return status;
}
