#include "shell/network_play.h"

#include <memory>

#include "game/game_sound.h"
#include "game/game_tick.h"
#include "game/local_input.h"
#include "game/network_status.h"
#include "game/players.h"
#include "shell/command_line.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "shell/main_loop.h"
#include "shell/net_loop.h"
#include "shell/net_options.h"
#include "shell/notice.h"
#include "shell/video_mode.h"

namespace {
std::unique_ptr<EnetLink> netLink;
std::unique_ptr<NetGame> game;
NetLines lines;
bool startOnFire = false;  // a host without --players starts when its person lets go of fire
bool fireHeld = false;

// Fire pressed with the menu closed, then let go: the host starts with the people in.
void StartOnFire(const PlayerInput& record) {
    if (record.buttons & InputFire) {
        if (!menuOpen) fireHeld = true;
        return;
    }
    if (fireHeld) game->StartNow();
    fireHeld = false;
}

void NetworkTick() {
    PumpLink(*netLink, *game);
    // Once the host has gone and the round played alone has ended, this is an ordinary
    // game of one person.
    if (game->CurrentPhase() == NetGame::Phase::Local) {
        LocalTick();
        for (const std::string& notice : game->TakeNotices()) ShowNotice(notice);
        return;
    }
    HandleLocalInput();
    const PlayerInput record = ReadPlayerInput();
    if (game->CurrentPhase() == NetGame::Phase::Gathering && startOnFire) StartOnFire(record);
    lines.Print(*game);
    // Playing, or alone after the host left; a person waiting for a seat ticks too, the
    // view on the leading craft.
    if (game->Ticking() && game->Tick(record)) PlayTickSounds();
    HandleMenuPointer();
    lines.Print(*game);
    for (const std::string& notice : game->TakeNotices()) ShowNotice(notice);
    netLink->Flush();
}

void DrawNetworkFrame() {
    ClearBars();
    DrawFrame();
    DrawNetworkStatus(game->Status().c_str());
    DrawNotices();
}
}  // namespace

bool BeginNetworkPlay(const CommandLine& line, std::string& error) {
    netLink = OpenLink(line, error);
    if (!netLink) return false;
    game = std::make_unique<NetGame>(NetConfig(line), LinkOutput(*netLink));
    lines = NetLines{HashLineInterval(line) > 0};
    startOnFire = line.host && line.players == 0;
    // Behind the gathering the world shows as a game's first frame does: after one tick,
    // silent, which sets the camera. The game starts its own simulation afresh.
    const PlayerInput nobody[MaxPlayers] = {};
    GameTick(nobody, true);
    // A host that is all the people asked for starts at once.
    if (line.host && line.players == 1) game->StartNow();
    loopCalls.tick = NetworkTick;
    loopCalls.drawFrame = DrawNetworkFrame;
    return true;
}

int EndNetworkPlay() {
    const int status = NetGameStatus(*game);
    LeaveNetGame(*netLink, *game);
    game.reset();
    netLink.reset();
    return status;
}
