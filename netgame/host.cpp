// The host's side of a network game: its connections to the joiners, each in a state of
// its own (JoinerState), the people gathering, the start, and the people who come and go
// while the game runs.
#include <algorithm>
#include <utility>
#include <variant>

#include "netgame/host.h"
#include "platform/clock.h"
#include "netgame/person_name.h"
#include "netgame/places.h"
#include "netgame/state_packing.h"

Host::Host(const NetGameConfig& c, NetOutput o, SimState& s, const Level& l)
    : NetGame(c, std::move(o), s, l), ownPerson(c.role == NetRole::DedicatedHost ? -1 : 0) {
    config.inputDelay = std::clamp(config.inputDelay, 0, int(MaxInputDelay));
    config.startWith = std::clamp(config.startWith, 0, MaxPlayers);
    if (ownPerson < 0) {
        // Without a person of its own the host waits for at least one, and its rounds
        // start by themselves.
        config.startWith = std::max(config.startWith, 1);
        config.nextRoundDelay = std::clamp(config.nextRoundDelay, 1, MaxNextRoundDelay);
    } else {
        // The host's person starts each next round by firing.
        config.nextRoundDelay = 0;
        names.push_back(PersonName(config.name, 0, {}));
    }
}

// Connections that never said hello are closed, and people the game has waited for too
// long are dropped.
void Host::Pass() {
    const std::uint32_t now = TimeMs();
    std::vector<int> unheard, stopped;
    for (Connection& j : joiners) {
        if (j.state == JoinerState::Connected) {
            if (!j.unheardSince) j.unheardSince = now;
            if (now - *j.unheardSince >= HelloWaitMs) unheard.push_back(j.peer);
        }
        const bool inGame = j.state == JoinerState::StateSent || j.state == JoinerState::Playing;
        if (phase != Phase::Playing || !inGame || !match.Source()->Rollback().WaitsFor(j.person)) {
            j.waitedSince.reset();
            continue;
        }
        if (!j.waitedSince) j.waitedSince = now;
        if (now - *j.waitedSince > StoppedSendingWaitMs) stopped.push_back(j.peer);
    }
    for (const int peer : unheard) {
        out.close(peer, CloseReason::BadPackets);
        if (Connection* j = Find(peer)) Enter(*j, JoinerState::Gone);
    }
    for (const int peer : stopped) {
        if (phase != Phase::Playing) break;
        out.close(peer, CloseReason::Stopped);
        Drop(peer, " stopped sending");
    }
}

void Host::Take(const LinkEvent& e) {
    switch (e.kind) {
        case LinkEvent::Connected:
            Connected(e);
            break;
        case LinkEvent::Disconnected:
            Disconnected(e.peer);
            break;
        case LinkEvent::Received:
            if (Connection* j = Find(e.peer)) Receive(*j, e.data);
            break;
    }
}

std::string Host::GatheringStatus() const {
    if (config.startWith > 0)
        return "Waiting for players: " + std::to_string(names.size()) + " of " + std::to_string(config.startWith);
    return std::to_string(names.size()) + (names.size() == 1 ? " player" : " players") + " in: fire to start";
}

void Host::CloseAll(CloseReason reason) {
    for (const Connection& j : joiners) out.close(j.peer, reason);
    while (!joiners.empty()) Enter(joiners.front(), JoinerState::Gone);
}

int Host::PeerOf(int person) const {
    if (person < 0 || person == local) return -1;
    for (const Connection& j : joiners)
        if (j.person == person) return j.peer;
    return -1;
}

// A connection is taken while its address holds fewer than a few, so that one machine
// cannot take every place that is free. This machine's own (127.0.0.0/8) are not
// counted: nobody from elsewhere has that address.
void Host::Connected(const LinkEvent& e) {
    if (Find(e.peer)) return;
    const bool loopback = (e.from.ipv4 >> 24) == 127;
    const auto same = loopback ? 0
                               : std::count_if(joiners.begin(), joiners.end(),
                                               [&e](const Connection& j) { return j.from.ipv4 == e.from.ipv4; });
    Connection j;
    j.peer = e.peer;
    j.from = e.from;
    joiners.push_back(j);
    if (same >= MostConnectionsPerAddress) Refuse(e.peer, CloseReason::Full, TooManyConnectionsText);
}

Host::Connection* Host::Find(int peer) {
    for (Connection& j : joiners)
        if (j.peer == peer) return &j;
    return nullptr;
}

JoinerState Host::StateOf(int peer) const {
    for (const Connection& j : joiners)
        if (j.peer == peer) return j.state;
    return JoinerState::Gone;
}

// A joiner gone is let go of at once: `j` is no more after that.
void Host::Enter(Connection& j, JoinerState next) {
    j.state = next;
    if (next != JoinerState::Gone) return;
    const int peer = j.peer;
    std::erase_if(joiners, [peer](const Connection& k) { return k.peer == peer; });
}

void Host::Refuse(int peer, CloseReason reason, const char* text) {
    Send(peer, RefuseMsg{reason, text}, true);
    out.close(peer, reason);
    if (Connection* j = Find(peer)) Enter(*j, JoinerState::Gone);
}

void Host::Receive(Connection& j, std::span<const std::uint8_t> bytes) {
    if (phase == Phase::Playing && j.state != JoinerState::Connected) {
        RollbackSession& session = match.Source()->Rollback();
        session.Receive(j.peer, bytes);
        if (session.Misbehaving(j.peer)) {
            const int peer = j.peer;
            out.close(peer, CloseReason::BadPackets);
            Drop(peer, " was dropped for sending damaged packets");
            return;
        }
        // One who came late plays once it is heard from in the game.
        if (j.state == JoinerState::StateSent) Enter(j, JoinerState::Playing);
        return;
    }
    NetMessage m;
    const auto* hello = ReadMessage(bytes, m) == CodecError::None ? std::get_if<HelloMsg>(&m) : nullptr;
    if (hello && j.state == JoinerState::Connected) {
        TakeHello(j, *hello);
        return;
    }
    if (++j.bad >= RollbackSession::MaxBadPackets) {
        out.close(j.peer, CloseReason::BadPackets);
        Enter(j, JoinerState::Gone);
    }
}

void Host::TakeHello(Connection& j, const HelloMsg& hello) {
    const std::size_t free = phase == Phase::Playing
                                 ? std::size_t(std::find(names.begin(), names.end(), "") - names.begin())
                                 : names.size();
    const std::string name = PersonName(hello.name, free, names);
    if (hello.build != config.build) {
        notices.push_back(name + " was refused: " + OtherVersionText);
        Refuse(j.peer, CloseReason::OtherVersion, OtherVersionText);
        return;
    }
    if (free >= std::size_t(MaxPlayers)) {
        notices.push_back(name + " was refused: " + FullText);
        Refuse(j.peer, CloseReason::Full, FullText);
        return;
    }
    if (phase == Phase::Playing) {
        TakeLateJoiner(j, name);
        return;
    }
    j.person = int(names.size());
    Enter(j, JoinerState::Greeted);
    names.push_back(name);
    notices.push_back(name + " joined");
    SendPeople(notices.back());
    if (config.startWith > 0 && int(names.size()) >= config.startWith) Start();
}

// A person who comes while the game runs takes the first free place. They get the state
// of the latest final tick and every record they need from there; their own place's
// records are theirs from the first tick the host has not written yet, and until a round
// start seats them they watch.
void Host::TakeLateJoiner(Connection& j, const std::string& name) {
    RollbackSource& source = *match.Source();
    RollbackSession& session = source.Rollback();
    const std::size_t place = std::size_t(std::find(names.begin(), names.end(), "") - names.begin());
    // The rounds ended up to the state sent are those of every tick final now.
    source.CollectFinalTicks();
    const std::uint32_t from = session.FinalTick();
    const std::vector<std::uint8_t>* state = session.SavedState(from);
    const std::vector<std::uint8_t> packed = state ? PackState(*state) : std::vector<std::uint8_t>{};
    if (packed.empty() || state->size() > MaxStateBytes || packed.size() > MaxPackedStateBytes) {
        notices.push_back(name + " was refused: the game's state cannot be sent");
        Refuse(j.peer, CloseReason::Full, "This game cannot take a player now");
        return;
    }
    names[place] = name;
    LateStartMsg start;
    start.you = std::uint8_t(place);
    start.tick = from;
    start.rounds = match.Rounds();
    start.names = names;
    start.settings = settingsBytes;
    for (int p = 0; p < MaxPlayers; ++p)
        if (from > 0) start.before[std::size_t(p)] = session.Input(p).Record(from - 1);
    const std::uint32_t theirs = session.AddPeer(j.peer, int(place), from);
    for (std::uint32_t t = from; t < theirs && start.own.size() < std::size_t(MaxRunTicks); ++t)
        start.own.push_back(session.Input(int(place)).Record(t));
    start.stateBytes = std::uint32_t(state->size());
    start.packedBytes = std::uint32_t(packed.size());
    Send(j.peer, start, true);
    for (std::size_t at = 0; at < packed.size(); at += MaxStatePartBytes) {
        const std::size_t n = std::min(MaxStatePartBytes, packed.size() - at);
        Send(j.peer, StatePartMsg{std::uint32_t(at), {packed.begin() + std::ptrdiff_t(at), packed.begin() + std::ptrdiff_t(at + n)}},
             true);
    }
    j.person = int(place);
    Enter(j, JoinerState::StateSent);
    notices.push_back(name + " joined");
    SendPeople(notices.back());
}

// Who is in now, to every joiner, with what the host says of the change.
void Host::SendPeople(const std::string& said) {
    for (const Connection& j : joiners)
        if (j.state != JoinerState::Connected) Send(j.peer, PeopleMsg{names, said}, true);
}

bool Host::StartNow() {
    if (phase != Phase::Gathering || names.empty()) return false;
    Start();
    return true;
}

void Host::Start() {
    StartSettings settings;
    settings.rules = config.rules;
    settings.world = config.world;
    settings.nextRoundDelay = config.nextRoundDelay;
    settings.inputDelay = std::uint8_t(config.inputDelay);
    settingsBytes = WriteStartSettings(settings);
    for (const Connection& j : joiners)
        if (j.state == JoinerState::Greeted) Send(j.peer, StartMsg{std::uint8_t(j.person), names, settingsBytes}, true);
    Begin(ownPerson, names, settings);
    for (Connection& j : joiners) {
        if (j.state != JoinerState::Greeted) continue;
        match.Source()->Rollback().AddPeer(j.peer, j.person);
        Enter(j, JoinerState::Playing);
    }
    // The host writes the records of every place nobody has yet.
    for (int p = int(names.size()); p < MaxPlayers; ++p) match.Source()->Rollback().Supply(p, NobodyRecord);
    names.resize(MaxPlayers);
}

void Host::Disconnected(int peer) {
    Connection* j = Find(peer);
    if (!j) return;
    const int person = j->person;
    if (j->state != JoinerState::Connected && phase == Phase::Playing) {
        Drop(peer, " left");
        return;
    }
    const bool greeted = j->state != JoinerState::Connected;
    Enter(*j, JoinerState::Gone);
    if (!greeted) return;
    // While gathering the later people move up a place.
    const std::string name = names[std::size_t(person)];
    names.erase(names.begin() + person);
    for (Connection& k : joiners)
        if (k.person > person) --k.person;
    notices.push_back(name + " left");
    SendPeople(notices.back());
}

// A person has gone from a game under way: from the first tick the host has no record of
// theirs, it writes records that say so, and every machine hands their craft to a pilot at
// that tick. Their place is free for the next person to come.
void Host::Drop(int peer, const std::string& why) {
    Connection* j = Find(peer);
    if (!j) return;
    const int person = j->person;
    Enter(*j, JoinerState::Gone);
    RollbackSession& session = match.Source()->Rollback();
    session.RemovePeer(peer);
    session.Supply(person, LeftRecord);
    notices.push_back(names[std::size_t(person)] + why);
    names[std::size_t(person)].clear();
    SendPeople(notices.back());
    // A host without a person of its own that nobody plays on waits for the next person:
    // a new game starts for them.
    if (ownPerson < 0 &&
        std::none_of(joiners.begin(), joiners.end(), [](const Connection& k) { return k.state != JoinerState::Connected; })) {
        match.Drop();
        names.clear();
        phase = Phase::Gathering;
        notices.push_back("Everyone has left: waiting for players");
    }
}

// Each joiner the session found out of sync gets its report here, is told so and leaves
// the game; the host and the others play on.
void Host::DropDisagreeing() {
    for (const Desync& d : match.Source()->Rollback().TakeDisagreeing()) {
        if (phase != Phase::Playing) return;
        match.ReportDropped(d, names);
        Send(d.peer, OutOfSyncMsg{d.tick}, true);
        out.close(d.peer, CloseReason::OutOfSync);
        Drop(d.peer, " was dropped: out of sync at tick " + std::to_string(d.tick));
    }
}
