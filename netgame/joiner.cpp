// The joiner's side of a network game: its one connection to the host (HostState), the
// gathering and the start as the host tells them, a start from the state of a game under
// way, and the game played on alone when the host has gone.
#include <utility>
#include <variant>

#include "sim/round.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/joiner.h"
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
        case CloseReason::OutOfSync: return "The host dropped this machine: its game is out of sync";
        case CloseReason::Stopped: return "The host dropped this machine: its input stopped coming";
        case CloseReason::None: break;
    }
    return HostSilentText;
}
}  // namespace

Joiner::Joiner(const NetGameConfig& c, NetOutput o, SimState& s, const Level& l) : NetGame(c, std::move(o), s, l) {}

void Joiner::Take(const LinkEvent& e) {
    switch (e.kind) {
        case LinkEvent::Connected:
            Connected(e.peer);
            break;
        case LinkEvent::Disconnected:
            Disconnected(e.peer, e.reason);
            break;
        case LinkEvent::Received:
            Receive(e.peer, e.data);
            break;
    }
}

std::string Joiner::GatheringStatus() const {
    if (host == HostState::Receiving) return "Receiving the game";
    return host == HostState::Greeted ? "Waiting for the host to start" : "Joining the network game";
}

void Joiner::CloseAll(CloseReason reason) {
    if (hostPeer >= 0) out.close(hostPeer, reason);
    Enter(HostState::Gone);
}

int Joiner::PeerOf(int person) const {
    if (person < 0 || person == local) return -1;
    // A joiner hears the host itself only where the host has a person: person 0 of a game
    // whose rounds the host starts (a dedicated host's rounds start by themselves).
    return person == 0 && phase != Phase::Gathering && state.nextRoundDelay == 0 ? hostPeer : -1;
}

void Joiner::Enter(HostState next) { host = next; }

void Joiner::Connected(int peer) {
    hostPeer = peer;
    Send(hostPeer, HelloMsg{config.build, config.name}, true);
    Enter(HostState::Greeted);
}

void Joiner::Pass() {
    if (phase != Phase::Gathering || host != HostState::Connecting) return;
    if (!joinedAt) joinedAt = TimeMs();
    if (TimeMs() - *joinedAt < std::uint32_t(config.answerWaitMs)) return;
    refused = true;
    End(NoAnswerText + config.hostAddress, CloseReason::None);
}

void Joiner::Receive(int peer, std::span<const std::uint8_t> bytes) {
    if (peer != hostPeer) return;
    if (phase == Phase::Playing) {
        NetMessage m;
        if (IsMessageOf<PeopleMsg>(bytes) && ReadMessage(bytes, m) == CodecError::None) {
            TakePeople(std::get<PeopleMsg>(m));
            return;
        }
        RollbackSession& session = match.Source()->Rollback();
        session.Receive(peer, bytes);
        if (session.Misbehaving(peer)) End(DamagedHostText, CloseReason::BadPackets);
        return;
    }
    // Until the game starts the host sends whole messages only: anything else (a late start
    // past the last tick a game reaches, say) would leave this machine waiting for ever.
    NetMessage m;
    if (ReadMessage(bytes, m) != CodecError::None) {
        End(DamagedHostText, CloseReason::BadPackets);
        return;
    }
    Gathering(m);
}

void Joiner::Gathering(const NetMessage& m) {
    if (const auto* refusal = std::get_if<RefuseMsg>(&m)) {
        refused = true;
        End(refusal->text.empty() ? ClosedText(refusal->reason) : refusal->text, CloseReason::None);
        return;
    }
    if (host == HostState::Connecting) return;
    if (const auto* people = std::get_if<PeopleMsg>(&m)) {
        names = people->names;
        return;
    }
    if (const auto* late = std::get_if<LateStartMsg>(&m)) {
        arriving = Arriving{*late, {}};
        Enter(HostState::Receiving);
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
    Begin(start->you, start->names, settings);
    match.Source()->Rollback().AddPeer(hostPeer, -1);
    names.resize(MaxPlayers);
    Enter(HostState::Playing);
}

// The whole state of a game under way has come: this machine goes on from it in step.
void Joiner::BeginLate() {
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
    match.Source()->Rollback().AddPeer(hostPeer, -1, start.tick);
    phase = Phase::Playing;
    Enter(HostState::Playing);
    UpdateSeat();
}

// Who is in now, and what the host says of the change ("Ann joined", "Bo stopped sending").
void Joiner::TakePeople(const PeopleMsg& people) {
    if (!people.said.empty()) notices.push_back(people.said);
    std::vector<std::string> now = people.names;
    now.resize(MaxPlayers);
    now[std::size_t(local)] = names[std::size_t(local)];
    names = now;
}

void Joiner::Disconnected(int peer, CloseReason reason) {
    // Before the connection is made the only one there is fails: nobody answered.
    const bool connected = host != HostState::Connecting;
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
// plays on alone from the state it has, through the same runner, recorded and hashed; one
// watching has no round of its own and starts a game of one at once.
void Joiner::HostGone(const char* why) {
    notices.push_back(why);
    hostPeer = -1;
    Enter(HostState::Gone);
    if (phase == Phase::Playing && FlownByPerson(state, local) && match.GoAlone(local)) {
        phase = Phase::Alone;
        aloneText = why;
        return;
    }
    GoLocal(RulesFromByte(config.rules));
}

void Joiner::GoLocal(const RoundRules& rules) {
    match.Drop();
    SimStart start;
    start.rules = rules;
    StartSimulation(state, level, start);
    local = 0;
    watching = false;
    phase = Phase::Local;
}
