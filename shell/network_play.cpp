#include "shell/network_play.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "program/view.h"
#include "view/game_sound.h"
#include "replay/runner.h"
#include "shell/local_input.h"
#include "program/settings.h"
#include "view/network_status.h"
#include "sim/round.h"
#include "sim/sim_state.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "platform/network_interfaces.h"
#include "program/command_line.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "program/net_loop.h"
#include "program/net_options.h"
#include "machine/kept_replays.h"
#include "shell/local_game.h"
#include "program/notice.h"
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
    if (fireHeld) net->StartNow();
    fireHeld = false;
}

// The round trip to each person's machine, as the link measures it, where the scoreboard
// reads it.
void NetworkPlay::ShowRoundTrips() {
    for (int p = 0; p < MaxPlayers; ++p) {
        const int peer = net->PeerOf(p);
        view.personRoundTripMs[p] = peer >= 0 ? link->RoundTripMs(peer) : -1;
    }
}

// What the Net game menus show of the game: who is in, where it stands, whether fire
// starts it here.
void NetworkPlay::ShowInLobby() {
    netLobby.hosting = startOnFire && net->CurrentPhase() == NetGame::Phase::Gathering;
    netLobby.people.clear();
    for (const std::string& name : net->Names())
        if (!name.empty()) netLobby.people.push_back(name);
    netLobby.status = net->Status();
    netLobby.addresses.clear();
    if (hostingHere) {
        // The lobby shows two: the public address takes the place of a second network's.
        const std::optional<LanAddress> internet = publicGame ? publicGame->PublicAddress() : std::nullopt;
        for (const std::uint32_t ipv4 : LocalIpv4())
            if (netLobby.addresses.size() < (internet ? 1u : 2u))
                netLobby.addresses.push_back(FormatLanAddress({ipv4, link->Port()}));
        if (internet) netLobby.addresses.push_back(FormatLanAddress(*internet) + " (internet)");
    }
    ShowRoundTrips();
}

// What the view shows of the game: this machine's person, whether it watches the leading
// craft until a seat is free (the camera follows that craft tick by tick), and who flies
// each craft while the game runs; none of it once this is a game of its own.
void NetworkPlay::ShowInView(bool ticked) {
    const NetGame::Phase phase = net->CurrentPhase();
    const bool wasWatching = view.watching;
    view.playerIndex = std::max(net->LocalPerson(), 0);
    view.watching = phase != NetGame::Phase::Local && net->Watching();
    if (view.watching && (ticked || !wasWatching)) view.MoveWatchCamera(played);
    if (phase == NetGame::Phase::Playing || phase == NetGame::Phase::Alone) {
        const std::vector<std::string>& names = net->Names();
        for (std::size_t p = 0; p < std::size(view.personNames); ++p)
            view.personNames[p] = p < names.size() ? names[p] : "";
    } else if (phase != NetGame::Phase::Ended) {
        view.ForgetPeople();
    }
}

// The lobby closes when the game it shows starts here, so that its person flies at once
// (a menu left open would hold their craft's controls).
void NetworkPlay::CloseLobbyAtStart(NetGame::Phase before) const {
    if (before == NetGame::Phase::Gathering && net->CurrentPhase() == NetGame::Phase::Playing &&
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
      localRun(shown),
      lines{HashLineInterval(line) > 0},
      hostingHere(line.host),
      startOnFire(line.host && line.players == 0),
      startAtOnce(line.host && line.players == 1) {
    // Without --record the game goes into the replays kept, when they are.
    config.recordTo = RecordingPath(line.record);
    config.keptRecording = line.record.empty();
    if (hostingHere && line.publicGame)
        publicGame = std::make_unique<PublicGame>(*link, MasterAddresses(line), [](const std::string& line) { ShowNotice(line); });
}

NetworkPlay::~NetworkPlay() = default;

bool NetworkPlay::Begin(std::string&) {
    net = NetGame::Create(config, LinkOutput(*link), played, terrain.level);
    // Behind the gathering the world shows as a game's first frame does: after one tick,
    // silent, which sets the camera. The game starts its own simulation afresh.
    const PlayerInput nobody[MaxPlayers] = {};
    Runner(played, 1, TickLog()).Run(1, nobody, true);
    if (startAtOnce) net->StartNow();
    ShowInView(false);
    if (net->CurrentPhase() == NetGame::Phase::Gathering && !screen.currentMenu) OpenLobby();
    return true;
}

void NetworkPlay::Tick() {
    const NetGame::Phase before = net->CurrentPhase();
    PumpLink(*link, *net);
    if (net->CurrentPhase() == NetGame::Phase::Local) {
        ShowInView(false);
        LocalTick(localRun, localSource, view);
        for (const std::string& notice : net->TakeNotices()) ShowNotice(notice);
        ShowInLobby();
        return;
    }
    HandleLocalInput();
    const PlayerInput record = ReadPlayerInput();
    if (net->CurrentPhase() == NetGame::Phase::Gathering && startOnFire) StartOnFire(record);
    // Playing, or alone after the host left; a person waiting for a seat ticks too, the
    // view on the leading craft.
    const bool ticked = TickNetGame(*net, lines, record);
    ShowInView(ticked);
    if (ticked) PlayTickSounds(played, view);
    HandleMenuPointer(played, view);
    for (const std::string& notice : net->TakeNotices()) ShowNotice(notice);
    if (hostingHere) AnnounceGame(*link, *net, config);
    if (publicGame) publicGame->Poll(GameOf(*link, *net, config));
    link->Flush();
    ShowInLobby();
    CloseLobbyAtStart(before);
}

void NetworkPlay::DrawOver() const { DrawNetworkStatus(net->Status().c_str()); }

bool NetworkPlay::StartNow() {
    const NetGame::Phase before = net->CurrentPhase();
    const bool started = net->StartNow();
    CloseLobbyAtStart(before);
    return started;
}

int NetworkPlay::End() {
    const int status = EndNetGame(*link, *net, lines, [](const std::string& notice) { ShowNotice(notice); });
    net.reset();
    if (config.keptRecording) PruneKeptReplays();
    publicGame.reset();
    link.reset();
    netLobby.hosting = false;
    netLobby.people.clear();
    netLobby.addresses.clear();
    // A fresh game of this machine's one person, by its settings.
    StartGameOfOne(played);
    return status;
}
