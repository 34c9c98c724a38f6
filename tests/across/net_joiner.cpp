// A joiner of a network game without a window, for the tests that play one game on both
// systems: it joins the host at ADDRESS:PORT as NAME, flies a scripted person's input,
// prints the hash lines every 500 ticks as the program does, and leaves once its game has
// run 200 ticks past TICKS (or has ended). With DIVERGE_AT it plays on an arena half as
// wide from that tick on, as a machine that computes otherwise would: the machines fall
// out of sync, and it writes its desync report in the current folder. Run in the game's
// folder (it reads the level from there).
//   net_joiner ADDRESS PORT NAME TICKS [DIVERGE_AT]
// Ends with the program's network game status: 0, or 1 when it was refused, fell out of
// sync or could not begin.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "sim/sim_state.h"
#include "platform/load_result.h"
#include "program/activity.h"
#include "program/command_line.h"
#include "program/net_loop.h"
#include "program/net_options.h"
#include "program/loop.h"
#include "view/world/terrain.h"
#include "program/level_file.h"
#include "tests/replay/scripted_person.h"

namespace {
class Joiner final : public Activity {
public:
    Joiner(const CommandLine& line, std::uint32_t ticks, std::uint32_t divergeAt)
        : line(line), ticks(ticks), divergeAt(divergeAt) {}

    bool Begin(std::string& error) override {
        for (Level* l : {&level, &narrower}) {
            if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, *l); !loaded) {
                error = "net_joiner: the level cannot be loaded: " + loaded.failure;
                return false;
            }
        }
        narrower.radius *= 0.5f;
        link = OpenLink(line, error);
        if (!link) return false;
        game = NetGame::Create(NetConfig(line, level), LinkOutput(*link), state, level);
        lines = NetLines{true};
        return true;
    }

    void Wait(std::uint32_t ms) override {
        LinkEvent event;
        if (link->Poll(event, int(ms))) game->OnEvent(event);
    }

    void Tick() override {
        PumpLink(*link, *game);
        lines.Print(*game);
        const PlayerInput record = person.Next();
        if (divergeAt > 0 && CurrentTick() >= divergeAt) state.level = &narrower;
        if (game->Ticking()) game->Tick(record);
        lines.Print(*game);
        PrintNotices(*game);
        std::fflush(stdout);
        link->Flush();
    }

    bool Over() const override {
        return game->CurrentPhase() == NetGame::Phase::Ended || CurrentTick() >= ticks + 200;
    }

    int End() override {
        LeaveNetGame(*link, *game);
        lines.Print(*game);
        PrintNotices(*game);
        const int status = NetGameStatus(*game);
        game.reset();
        link.reset();
        return status;
    }

private:
    std::uint32_t CurrentTick() const { return game->Source() ? game->Source()->Rollback().CurrentTick() : 0; }

    CommandLine line;
    std::uint32_t ticks;
    std::uint32_t divergeAt;
    Level level, narrower;
    SimState state;
    std::unique_ptr<EnetLink> link;
    std::unique_ptr<NetGame> game;
    NetLines lines;
    testreplay::ScriptedPerson person{7};
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: net_joiner ADDRESS PORT NAME TICKS [DIVERGE_AT]\n");
        return 2;
    }
    CommandLine line;
    line.join = argv[1];
    line.port = static_cast<std::uint16_t>(std::atoi(argv[2]));
    line.name = argv[3];
    line.hashEvery = 500;
    static Joiner joiner(line, std::uint32_t(std::atol(argv[4])), argc == 6 ? std::uint32_t(std::atol(argv[5])) : 0);
    return RunWithoutWindow(joiner);
}
