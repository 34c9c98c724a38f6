#include "shell/network_play.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "view/view.h"
#include "view/game_sound.h"
#include "sim/game_tick.h"
#include "shell/local_input.h"
#include "view/network_status.h"
#include "sim/round.h"
#include "sim/sim_state.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "shell/command_line.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "shell/net_loop.h"
#include "shell/net_options.h"
#include "machine/kept_replays.h"
#include "view/notice.h"
#include "machine/machine_state.h"
#include "machine/video_mode.h"
#include "view/world/terrain.h"
#include "view/screen.h"

// Fire pressed with the menu closed, then let go: the host starts with the people in.
void NetworkPlay::StartOnFire(const PlayerInput& record) {
    if (record.buttons & InputFire) {
        if (!screen.menuOpen) fireHeld = true;
        return;
    }
    if (fireHeld) game->StartNow();
    fireHeld = false;
}

// The round trip to each person's machine, as the link measures it, where the scoreboard
// reads it.
void NetworkPlay::ShowRoundTrips() {
    for (int p = 0; p < MaxPlayers; ++p) {
        const int peer = game->PeerOf(p);
        view.personRoundTripMs[p] = peer >= 0 ? link->RoundTripMs(peer) : -1;
    }
}

// What the Net game menus show of the game: who is in, where it stands, whether fire
// starts it here.
void NetworkPlay::ShowInLobby() {
    netLobby.hosting = startOnFire && game->CurrentPhase() == NetGame::Phase::Gathering;
    netLobby.people.clear();
    for (const std::string& name : game->Names())
        if (!name.empty()) netLobby.people.push_back(name);
    netLobby.status = game->Status();
    ShowRoundTrips();
}

// What the view shows of the game: this machine's person, whether it watches the leading
// craft until a seat is free (the camera follows that craft tick by tick), and who flies
// each craft while the game runs; none of it once this is a game of its own.
void NetworkPlay::ShowInView(bool ticked) {
    const NetGame::Phase phase = game->CurrentPhase();
    const bool wasWatching = view.watching;
    view.playerIndex = std::max(game->LocalPerson(), 0);
    view.watching = phase != NetGame::Phase::Local && game->Watching();
    if (view.watching && (ticked || !wasWatching)) view.MoveWatchCamera(played);
    if (phase == NetGame::Phase::Playing || phase == NetGame::Phase::Alone) {
        const std::vector<std::string>& names = game->Names();
        for (std::size_t p = 0; p < std::size(view.personNames); ++p)
            view.personNames[p] = p < names.size() ? names[p] : "";
    } else if (phase != NetGame::Phase::Ended) {
        view.ForgetPeople();
    }
}

// The lobby closes when the game it shows starts here, so that its person flies at once
// (a menu left open would hold their craft's controls).
void NetworkPlay::CloseLobbyAtStart(NetGame::Phase before) const {
    if (before == NetGame::Phase::Gathering && game->CurrentPhase() == NetGame::Phase::Playing &&
        dynamic_cast<LobbyMenu*>(screen.currentMenu))
        CloseMenu();
}

std::unique_ptr<NetworkPlay> NetworkPlay::Open(const CommandLine& line, SimState& played, std::string& error) {
    std::unique_ptr<EnetLink> link = OpenLink(line, error);
    if (!link) return nullptr;
    return std::unique_ptr<NetworkPlay>(new NetworkPlay(line, played, std::move(link)));
}

NetworkPlay::NetworkPlay(const CommandLine& line, SimState& shown, std::unique_ptr<EnetLink> opened)
    : played(shown),
      link(std::move(opened)),
      config(NetConfig(line, terrain.level)),
      localSession(shown),
      lines{HashLineInterval(line) > 0},
      hostingHere(line.host),
      startOnFire(line.host && line.players == 0),
      startAtOnce(line.host && line.players == 1) {
    // Without --record the game goes into the replays kept, when they are.
    config.recordTo = RecordingPath(line.record);
    config.keptRecording = line.record.empty();
}

NetworkPlay::~NetworkPlay() = default;

bool NetworkPlay::Begin(std::string&) {
    game = std::make_unique<NetGame>(config, LinkOutput(*link), played, terrain.level);
    // Behind the gathering the world shows as a game's first frame does: after one tick,
    // silent, which sets the camera. The game starts its own simulation afresh.
    const PlayerInput nobody[MaxPlayers] = {};
    GameTick(played, nobody, true);
    if (startAtOnce) game->StartNow();
    ShowInView(false);
    if (game->CurrentPhase() == NetGame::Phase::Gathering && !screen.currentMenu) OpenLobby();
    return true;
}

void NetworkPlay::Tick() {
    const NetGame::Phase before = game->CurrentPhase();
    PumpLink(*link, *game);
    if (game->CurrentPhase() == NetGame::Phase::Local) {
        ShowInView(false);
        LocalTick(localSession, localSource, view);
        for (const std::string& notice : game->TakeNotices()) ShowNotice(notice);
        ShowInLobby();
        return;
    }
    HandleLocalInput();
    const PlayerInput record = ReadPlayerInput();
    if (game->CurrentPhase() == NetGame::Phase::Gathering && startOnFire) StartOnFire(record);
    lines.Print(*game);
    // Playing, or alone after the host left; a person waiting for a seat ticks too, the
    // view on the leading craft.
    const bool ticked = game->Ticking() && game->Tick(record);
    ShowInView(ticked);
    if (ticked) PlayTickSounds(played, view);
    HandleMenuPointer(played, view);
    lines.Print(*game);
    for (const std::string& notice : game->TakeNotices()) ShowNotice(notice);
    if (hostingHere) AnnounceGame(*link, *game, config);
    link->Flush();
    ShowInLobby();
    CloseLobbyAtStart(before);
}

void NetworkPlay::DrawOver() const { DrawNetworkStatus(game->Status().c_str()); }

bool NetworkPlay::StartNow() {
    const NetGame::Phase before = game->CurrentPhase();
    const bool started = game->StartNow();
    CloseLobbyAtStart(before);
    return started;
}

int NetworkPlay::End() {
    LeaveNetGame(*link, *game);
    // The lines of ticks that became final as the game was left: its recording holds them.
    lines.Print(*game);
    for (const std::string& notice : game->TakeNotices()) ShowNotice(notice);
    const int status = NetGameStatus(*game);
    game.reset();
    if (config.keptRecording) PruneKeptReplays();
    link.reset();
    netLobby.hosting = false;
    netLobby.people.clear();
    // A fresh game of this machine's one person, by its settings.
    SimStart start;
    start.rules = RulesFromByte(LocalRulesByte());
    StartSimulation(played, terrain.level, start);
    return status;
}
