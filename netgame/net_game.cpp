#include "netgame/net_game.h"

#include <algorithm>
#include <utility>

#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/places.h"

NetGame::NetGame(const NetGameConfig& c, NetOutput o, SimState& state, const Level& l)
    : config(c),
      out(std::move(o)),
      game(state),
      level(l),
      match(state, l, config,
            [this](int peer, std::span<const std::uint8_t> bytes, bool reliable) { out.send(peer, bytes, reliable); },
            notices) {
    config.inputDelay = std::clamp(config.inputDelay, 0, int(MaxInputDelay));
    config.nextRoundDelay = std::clamp(config.nextRoundDelay, 1, MaxNextRoundDelay);
    config.startWith = std::clamp(config.startWith, 0, MaxPlayers);
    if (config.role == NetRole::DedicatedHost) config.startWith = std::max(config.startWith, 1);
    if (config.role == NetRole::Host) names.push_back(NameOf(config.name, 0));
}

NetGame::~NetGame() = default;

void NetGame::Send(int peer, const NetMessage& m, bool reliable) {
    if (WriteMessage(m, packet)) out.send(peer, packet, reliable);
}

void NetGame::OnEvent(const LinkEvent& e) {
    if (phase == Phase::Ended || phase == Phase::Alone || phase == Phase::Local) return;
    switch (e.kind) {
        case LinkEvent::Connected:
            if (!IsHost()) {
                Connected(e.peer);
            } else if (!FindJoiner(e.peer)) {
                joiners.push_back(Joiner{e.peer});
            }
            break;
        case LinkEvent::Disconnected:
            if (IsHost())
                JoinerDisconnected(e.peer);
            else
                HostDisconnected(e.peer, e.reason);
            break;
        case LinkEvent::Received:
            if (!IsHost()) {
                JoinerReceive(e.peer, e.data);
            } else if (Joiner* j = FindJoiner(e.peer)) {
                HostReceive(*j, e.data);
            }
            break;
    }
    CheckSession();
}

// Starts the simulation as every machine does, and this machine's view of it.
void NetGame::Begin(int person, const std::vector<std::string>& people, const StartSettings& settings) {
    local = person;
    names = people;
    match.Begin(person, int(people.size()), settings);
    phase = Phase::Playing;
    UpdateSeat();
}

// Whether this machine's person flies in the current round or watches; one who watched
// is told when their craft is theirs.
void NetGame::UpdateSeat() {
    const bool watched = watching;
    watching = local >= 0 && !FlownByPerson(game, local);
    if (watched && !watching) notices.push_back(SeatedText);
}

// The machines disagree, or this one lost its state: the game cannot go on.
void NetGame::CheckSession() {
    if (phase != Phase::Playing) return;
    const std::string trouble = match.Trouble(names, local);
    if (!trouble.empty()) End(trouble, CloseReason::Left);
}

bool NetGame::Tick(const PlayerInput& record) {
    if (phase == Phase::Alone) return TickAlone(record);
    if (phase != Phase::Playing) return false;
    // Only the host says who has left; a person waiting for a seat asks for one, and
    // flies nothing until then.
    PlayerInput own = watching ? WaitingRecord : record;
    own.commands = std::uint8_t((own.commands & ~InputLeft) | InputJoin);
    const bool ran = match.Tick(own);
    CheckSession();
    if (ran && phase == Phase::Playing) UpdateSeat();
    return ran;
}

void NetGame::Leave() { End("You left the network game", CloseReason::Left); }

void NetGame::End(const std::string& why, CloseReason reason) {
    if (phase == Phase::Ended) return;
    phase = Phase::Ended;
    match.EndRecording();
    endText = why;
    notices.push_back(why);
    if (IsHost()) {
        for (const Joiner& j : joiners) out.close(j.peer, reason);
        while (!joiners.empty()) Enter(joiners.front(), JoinerState::Gone);
    } else {
        if (hostPeer >= 0) out.close(hostPeer, reason);
        Enter(HostLink::Gone);
    }
}

std::string NetGame::Status() const {
    switch (phase) {
        case Phase::Gathering:
            if (!IsHost()) {
                if (link == HostLink::Receiving) return "Receiving the game";
                return link == HostLink::Greeted ? "Waiting for the host to start" : "Joining the network game";
            }
            if (config.startWith > 0)
                return "Waiting for players: " + std::to_string(names.size()) + " of " + std::to_string(config.startWith);
            return std::to_string(names.size()) + (names.size() == 1 ? " player" : " players") + " in: fire to start";
        case Phase::Playing: {
            const RollbackSession::Waiting w = match.Session()->Session().WaitingFor();
            if (w.person >= 0 && w.seconds >= 0.5 && w.person < int(names.size()))
                return "Waiting for " + (names[std::size_t(w.person)].empty() ? std::string("the host")
                                                                               : names[std::size_t(w.person)]);
            return watching ? "Watching: you fly from the next round" : "";
        }
        case Phase::Alone:
            return hostGoneText;
        case Phase::Local:
            return "";
        case Phase::Ended:
            return endText;
    }
    return "";
}

std::vector<HashLine> NetGame::TakeHashLines() { return match.TakeLines(); }

std::vector<std::string> NetGame::TakeNotices() { return std::exchange(notices, {}); }

int NetGame::PeerOf(int person) const {
    if (person < 0 || person == local) return -1;
    if (IsHost()) {
        for (const Joiner& j : joiners)
            if (j.person == person) return j.peer;
        return -1;
    }
    // A joiner hears the host itself only where the host has a person: person 0 of a game
    // whose rounds the host starts (a dedicated host's rounds start by themselves).
    return person == 0 && phase != Phase::Gathering && game.nextRoundDelay == 0 ? hostPeer : -1;
}

NetOutput LinkOutput(EnetLink& link) {
    return NetOutput{
        [&link](int peer, std::span<const std::uint8_t> bytes, bool reliable) { link.Send(peer, bytes, reliable); },
        [&link](int peer, CloseReason reason) { link.Close(peer, reason); },
    };
}

void PumpLink(EnetLink& link, NetGame& game) {
    // Bounded, so that a flood of packets cannot hold the loop: the rest waits for the next pass.
    constexpr int MostEvents = 4096;
    LinkEvent e;
    for (int n = 0; n < MostEvents && link.Poll(e, 0); ++n) game.OnEvent(e);
    game.CheckAnswer();
}
