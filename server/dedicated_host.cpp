#include "server/dedicated_host.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "machine/kept_replays.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "platform/files.h"
#include "platform/process.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "program/net_loop.h"
#include "program/net_options.h"
#include "program/public_game.h"
#include "program/loop.h"
#include "program/level_file.h"
#include "sim/level/level.h"

namespace {
volatile std::sig_atomic_t stopAsked = 0;
void AskToStop(int) { stopAsked = 1; }

// The host's games one after another: each gathers its people and runs to its end, and
// the next gathers anew, until a stop is asked.
class DedicatedHost final : public Activity {
public:
    explicit DedicatedHost(const CommandLine& line) : line(line) {}

    bool Begin(std::string& error) override {
        // The first round's rules come from this machine's settings, as on any host.
        if (std::string ignored; !LoadSettings(ignored)) std::fprintf(stderr, "%s\n", ignored.c_str());
        if (std::string why; !LoadLevelForSimulation(LevelPath, level, why)) {
            error = "Corvelane: the level cannot be loaded: " + why;
            return false;
        }
        link = OpenLink(line, error);
        if (!link) return false;
        if (line.publicGame) publicGame = std::make_unique<PublicGame>(*link, MasterAddresses(line), SayOnStandardError);
        OnStopRequest(AskToStop);
        config = NetConfig(line, level);
        KeepReplays();
        next = config;
        NewGame();
        return true;
    }

    // While nobody plays it sleeps in the link's wait, which an event ends early.
    void Wait(std::uint32_t ms) override {
        LinkEvent event;
        if (link->Poll(event, int(ms))) net->OnEvent(event);
    }

    void Tick() override {
        PumpLink(*link, *net);
        TickNetGame(*net, lines, PlayerInput{});
        PrintNotices(*net);
        link->Flush();
        AnnounceGame(*link, *net, config);
        if (publicGame) publicGame->Poll(GameOf(*link, *net, config));
        if (net->CurrentPhase() == NetGame::Phase::Ended) {
            // Its people were told why; the next game gathers anew.
            status |= NetGameStatus(*net);
            if (!config.keptRecording) next.recordedBefore += net->Recorded();
            NewGame();
        }
    }

    bool Over() const override { return stopAsked != 0; }

    int End() override {
        status |= EndNetGame(*link, *net, lines, SayOnStandardError);
        net.reset();
        if (config.keptRecording) PruneKeptReplays();
        publicGame.reset();
        link.reset();
        return status;
    }

private:
    // Without --record or --no-replays its games go into the replays kept, as a window's
    // do, in the folder it names on standard error.
    void KeepReplays() {
        if (!line.record.empty()) return;
        if (line.noReplays) {
            SayOnStandardError("Keeping no replays of its games (--no-replays)");
            return;
        }
        if (!settings.keepReplays) {
            SayOnStandardError("Keeping no replays of its games (keep_replays=0 in options.cfg)");
            return;
        }
        keptReplayFolder.path = "replays";
        config.keptRecording = true;
        SayOnStandardError("Keeping the newest " + std::to_string(KeptReplayCount) + " replays of its games in " +
                           AbsolutePath(keptReplayFolder.path));
    }

    void NewGame() {
        net.reset();
        // Each game into a kept replay of its own; the one before, just ended, is kept.
        if (config.keptRecording) next.recordTo = RecordingPath("");
        net = NetGame::Create(next, LinkOutput(*link), state, level);
        lines = NetLines{config.hashEvery > 0};
    }

    CommandLine line;
    Level level;
    SimState state;
    std::unique_ptr<EnetLink> link;
    std::unique_ptr<PublicGame> publicGame;  // with --public
    NetGameConfig config;
    NetGameConfig next;  // of the next game: how many were recorded before it
    std::unique_ptr<NetGame> net;
    NetLines lines;
    int status = 0;
};
}  // namespace

int RunDedicatedHost(const CommandLine& line) {
    DedicatedHost host(line);
    return RunWithoutWindow(host);
}
