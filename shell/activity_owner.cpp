#include "shell/activity_owner.h"

#include "input/input_subsystem.h"
#include "menu/net_lobby.h"
#include "platform/glcontext.h"
#include "shell/draw_frame.h"
#include "shell/local_game.h"
#include "program/loop.h"
#include "shell/net_menu.h"
#include "shell/network_play.h"
#include "program/notice.h"
#include "view/notice_drawing.h"
#include "shell/replay_show.h"
#include "machine/machine_state.h"
#include "machine/video_mode.h"
#include "shell/window_procedure.h"

ActivityOwner::ActivityOwner(const CommandLine& line, SimState& shown) : game(shown) {
    if (line.replay.empty()) menu = std::make_unique<NetMenu>(line);
}

ActivityOwner::~ActivityOwner() { End(); }

bool ActivityOwner::Carry(const Command& command, std::string& error) {
    switch (command.kind) {
        case Command::Kind::None:
            return true;
        case Command::Kind::Start: {
            auto* network = dynamic_cast<NetworkPlay*>(current.get());
            return network && network->StartNow();
        }
        case Command::Kind::Play:
            return Switch(std::make_unique<LocalGame>(command.line, game), error);
        case Command::Kind::Replay:
            return Switch(std::make_unique<ReplayShow>(command.line, game), error);
        case Command::Kind::Network: {
            // A network game running holds its port: it ends before the next link opens, and
            // a link that cannot be made then leaves a fresh game of one, as leaving does.
            if (dynamic_cast<NetworkPlay*>(current.get())) {
                End();
                std::unique_ptr<NetworkPlay> next = NetworkPlay::Open(command.line, game, error);
                if (next) return Switch(std::move(next), error);
                CommandLine fresh;
                fresh.hashEvery = command.line.hashEvery;
                std::string none;  // with no file to create, it cannot fail
                Switch(std::make_unique<LocalGame>(fresh, game), none);
                return false;
            }
            // Otherwise the link opens before anything ends, so that a port in use changes
            // nothing.
            std::unique_ptr<NetworkPlay> next = NetworkPlay::Open(command.line, game, error);
            return next && Switch(std::move(next), error);
        }
    }
    return false;
}

bool ActivityOwner::Switch(std::unique_ptr<Activity> next, std::string& error) {
    End();
    firstRuns = !begunAny;
    begunAny = true;
    if (!next->Begin(error)) {
        if (firstRuns) status = 1;
        firstRuns = false;
        return false;
    }
    current = std::move(next);
    return true;
}

void ActivityOwner::Tick() {
    if (current) current->Tick();
    if (!menu) return;
    const Command command = menu->Serve();
    std::string error;
    if (!Carry(command, error) && command.kind == Command::Kind::Network) ShowNotice(error);
    // A replay from the menus that cannot be played says why, and a fresh game of one runs.
    if (command.kind == Command::Kind::Replay && !current) {
        ShowNotice(error);
        CommandLine fresh;
        fresh.hashEvery = command.line.hashEvery;
        Switch(std::make_unique<LocalGame>(fresh, game), error);
    }
    if (command.kind == Command::Kind::Play) netLobby.status.clear();
}

void ActivityOwner::Draw() const {
    ClearBars();
    static const View nobodys;  // before the first activity begins
    DrawFrame(game, current ? current->Shown() : nobodys);
    if (const auto* overlay = dynamic_cast<const Overlay*>(current.get())) overlay->DrawOver();
    DrawNotices();
}

void ActivityOwner::Run() {
    const Window window{
        TakeWindowMessage,
        [] { return machine.active; },
        [] {
            if (machine.inputSubsystem) machine.inputSubsystem->Poll();
        },
        [this] { Draw(); },
        [] { SwapBuffers(machine.gameWindow); },
        [](const char* text) { SetWindowTitle(machine.gameWindow, text); },
        SetModalLoopPass,
    };
    // The window's activities run until the window closes, every 10 ms.
    LoopCalls calls;
    calls.tick = [this] { Tick(); };
    TickPace pace;
    RunLoop(calls, &window, pace);
}

int ActivityOwner::End() {
    if (!current) return status;
    const int ended = current->End();
    current.reset();
    if (firstRuns) status = ended;
    firstRuns = false;
    return status;
}
