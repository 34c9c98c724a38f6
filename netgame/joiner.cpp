// The joiner's side of a network game: its one connection to the host (HostLink), the
// gathering and the start as the host tells them, a start from the state of a game under
// way, and the game played on alone when the host has gone.
#include <utility>
#include <variant>

#include "sim/game_tick.h"
#include "sim/round.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/net_game.h"
#include "netgame/places.h"
#include "netgame/state_packing.h"

namespace {
// Why a joiner's connection ended, as it shows.
std::string ClosedText(CloseReason reason) {
    switch (reason) {
        case CloseReason::OtherVersion: return OtherVersionText;
        case CloseReason::Full: return FullText;
        case CloseReason::BadPackets: return "The host dropped this machine for sending damaged packets";
        case CloseReason::Left: return HostLeftText;
        case CloseReason::None: break;
    }
    return HostSilentText;
}
}  // namespace

void NetGame::Enter(HostLink next) { link = next; }

void NetGame::Connected(int peer) {
    hostPeer = peer;
    Send(hostPeer, HelloMsg{config.build, config.name}, true);
    Enter(HostLink::Greeted);
}

void NetGame::CheckAnswer(std::chrono::steady_clock::time_point now) {
    if (IsHost() || phase != Phase::Gathering || link != HostLink::Connecting) return;
    if (now - joinedAt < std::chrono::milliseconds(config.answerWaitMs)) return;
    refused = true;
    End(NoAnswerText + config.hostAddress, CloseReason::None);
}

void NetGame::JoinerReceive(int peer, std::span<const std::uint8_t> bytes) {
    if (peer != hostPeer) return;
    if (phase == Phase::Playing) {
        NetMessage m;
        if (IsMessageOf<PeopleMsg>(bytes) && ReadMessage(bytes, m) == CodecError::None) {
            TakePeople(std::get<PeopleMsg>(m).names);
            return;
        }
        RollbackSession& session = match.Sim().Session();
        session.Receive(peer, bytes);
        if (session.Misbehaving(peer)) End("The host sends damaged packets", CloseReason::BadPackets);
        return;
    }
    NetMessage m;
    if (ReadMessage(bytes, m) == CodecError::None) JoinerGathering(m);
}

void NetGame::JoinerGathering(const NetMessage& m) {
    if (const auto* refusal = std::get_if<RefuseMsg>(&m)) {
        refused = true;
        End(refusal->text.empty() ? ClosedText(refusal->reason) : refusal->text, CloseReason::None);
        return;
    }
    if (link == HostLink::Connecting) return;
    if (const auto* people = std::get_if<PeopleMsg>(&m)) {
        names = people->names;
        return;
    }
    if (const auto* late = std::get_if<LateStartMsg>(&m)) {
        arriving = Arriving{*late, {}};
        Enter(HostLink::Receiving);
        return;
    }
    if (const auto* part = std::get_if<StatePartMsg>(&m)) {
        // The parts come in order on the reliable channel: anything else is damage.
        if (!arriving || part->offset != arriving->packed.size() ||
            part->bytes.size() > arriving->start.packedBytes - arriving->packed.size()) {
            End("The host sent a damaged game", CloseReason::BadPackets);
            return;
        }
        arriving->packed.insert(arriving->packed.end(), part->bytes.begin(), part->bytes.end());
        if (arriving->packed.size() == arriving->start.packedBytes) BeginLate();
        return;
    }
    const auto* start = std::get_if<StartMsg>(&m);
    if (!start) return;
    StartSettings settings;
    if (!ReadStartSettings(start->settings, settings)) {
        refused = true;
        End(OtherVersionText, CloseReason::OtherVersion);
        return;
    }
    if (settings.world != config.world) {
        refused = true;
        End("This host plays another level", CloseReason::Left);
        return;
    }
    std::vector<std::string> people;
    for (std::size_t p = 0; p < start->names.size(); ++p) people.push_back(NameOf(start->names[p], p));
    Begin(start->you, people, settings);
    match.Sim().Session().AddPeer(hostPeer, -1);
    names.resize(MaxPlayers);
    Enter(HostLink::Playing);
}

// The whole state of a game under way has come: this machine goes on from it in step.
void NetGame::BeginLate() {
    const LateStartMsg start = std::move(arriving->start);
    std::vector<std::uint8_t> state;
    // A state that does not unpack is left empty, which no game loads.
    if (!UnpackState(arriving->packed, start.stateBytes, state)) state.clear();
    arriving.reset();
    StartSettings settings;
    if (!ReadStartSettings(start.settings, settings)) {
        End(OtherVersionText, CloseReason::OtherVersion);
        return;
    }
    if (settings.world != config.world) {
        End("This host plays another level", CloseReason::Left);
        return;
    }
    LateStart from;
    from.tick = start.tick;
    from.before = start.before;
    from.own = start.own;
    if (!match.BeginLate(start.you, settings, state, from, start.rounds)) {
        End("The host sent a damaged game", CloseReason::BadPackets);
        return;
    }
    local = start.you;
    names = start.names;
    names.resize(MaxPlayers);
    match.Sim().Session().AddPeer(hostPeer, -1, start.tick);
    phase = Phase::Playing;
    Enter(HostLink::Playing);
    UpdateSeat();
}

// Who is in now, as the host says: every name that is new came, every one that is gone left.
void NetGame::TakePeople(const std::vector<std::string>& places) {
    std::vector<std::string> now = places;
    now.resize(MaxPlayers);
    for (std::size_t p = 0; p < now.size(); ++p) {
        if (now[p] == names[p] || int(p) == local) continue;
        if (!names[p].empty()) notices.push_back(names[p] + " left");
        if (!now[p].empty()) notices.push_back(now[p] + " joined");
    }
    now[std::size_t(local)] = names[std::size_t(local)];
    names = now;
}

void NetGame::HostDisconnected(int peer, CloseReason reason) {
    // Before the connection is made the only one there is fails: nobody answered.
    const bool connected = link != HostLink::Connecting;
    if (connected && peer != hostPeer) return;
    if (!connected) {
        refused = true;
        End(NoAnswerText + config.hostAddress, CloseReason::None);
    } else if (reason == CloseReason::Left || reason == CloseReason::None) {
        HostGone(reason == CloseReason::Left ? HostLeftText : HostSilentText);
    } else {
        refused = reason == CloseReason::OtherVersion || reason == CloseReason::Full;
        End(ClosedText(reason), CloseReason::None);
    }
}

// The host has quit or gone silent, as `why` says. A joiner flying in the current round
// plays it to its end alone; one watching has no round of its own and starts a game of one
// at once.
void NetGame::HostGone(const char* why) {
    hostGoneText = why;
    notices.push_back(why);
    hostPeer = -1;
    Enter(HostLink::Gone);
    match.EndRecording();
    if (phase == Phase::Playing && FlownByPerson(game, local)) {
        match.Drop();
        phase = Phase::Alone;
        aloneFireHeld = true;
        aloneFirePressed = false;
        return;
    }
    GoLocal(RulesFromByte(config.rules));
}

bool NetGame::TickAlone(const PlayerInput& record) {
    // On the standings, letting go of Fire starts the next round: a game of one.
    if (game.gameState == GameOver) {
        const bool down = (record.buttons & InputFire) && !(record.buttons & InputMenuOpen);
        if (down && !aloneFireHeld) aloneFirePressed = true;
        aloneFireHeld = down;
        if (!down && aloneFirePressed) {
            GoLocal(RulesFromByte(record.rules));
            return false;
        }
    }
    PlayerInput inputs[MaxPlayers];
    for (PlayerInput& in : inputs) in = LeftRecord;
    inputs[local] = record;
    inputs[local].commands &= std::uint8_t(~(InputLeft | InputJoin));
    const bool wasOver = game.gameState == GameOver;
    GameTick(game, inputs);
    // A game whose rounds start by themselves has started the next one.
    if (wasOver && game.gameState != GameOver) GoLocal(game.roundRules);
    return true;
}

void NetGame::GoLocal(const RoundRules& rules) {
    match.Drop();
    SimStart start;
    start.rules = rules;
    StartSimulation(game, level, start);
    local = 0;
    watching = false;
    phase = Phase::Local;
}
