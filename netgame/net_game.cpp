#include "netgame/net_game.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>
#include <variant>

#include "game/camera.h"
#include "game/game_state.h"
#include "game/person_names.h"
#include "game/round.h"
#include "net/desync_report.h"

namespace {
// A person whose name is empty, named by their number.
std::string NameOf(const std::string& name, std::size_t person) {
    return name.empty() ? "Player " + std::to_string(person + 1) : name;
}

// Why a joiner's connection ended, as it shows.
std::string ClosedText(CloseReason reason) {
    switch (reason) {
        case CloseReason::OtherVersion: return OtherVersionText;
        case CloseReason::Full: return FullText;
        case CloseReason::BadPackets: return "The host dropped this machine for sending damaged packets";
        case CloseReason::Left: return "The host ended the network game";
        case CloseReason::None: break;
    }
    return "The host no longer answers";
}
}  // namespace

NetGame::NetGame(const NetGameConfig& c, NetOutput o) : config(c), out(std::move(o)) {
    config.inputDelay = std::clamp(config.inputDelay, 0, int(MaxInputDelay));
    config.nextRoundDelay = std::clamp(config.nextRoundDelay, 1, MaxNextRoundDelay);
    config.startWith = std::clamp(config.startWith, 0, MaxPeople);
    if (config.role == NetRole::DedicatedHost) config.startWith = std::max(config.startWith, 1);
    if (config.role == NetRole::Host) names.push_back(NameOf(config.name, 0));
}

NetGame::~NetGame() = default;

NetGame::Joiner* NetGame::FindJoiner(int peer) {
    for (Joiner& j : joiners)
        if (j.peer == peer) return &j;
    return nullptr;
}

void NetGame::Send(int peer, const NetMessage& m, bool reliable) {
    WriteMessage(m, packet);
    out.send(peer, packet, reliable);
}

void NetGame::Refuse(int peer, CloseReason reason, const char* text) {
    Send(peer, RefuseMsg{reason, text}, true);
    out.close(peer, reason);
    std::erase_if(joiners, [peer](const Joiner& j) { return j.peer == peer; });
}

void NetGame::OnEvent(const LinkEvent& e) {
    if (phase == Phase::Ended) return;
    switch (e.kind) {
        case LinkEvent::Connected:
            if (!IsHost()) {
                hostPeer = e.peer;
                Send(hostPeer, HelloMsg{config.build, config.name}, true);
                greeted = true;
            } else if (phase == Phase::Playing) {
                Refuse(e.peer, CloseReason::Full, "This game has already started");
            } else if (!FindJoiner(e.peer)) {
                joiners.push_back(Joiner{e.peer});
            }
            break;
        case LinkEvent::Disconnected:
            Disconnected(e.peer, e.reason);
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

void NetGame::HostReceive(Joiner& j, std::span<const std::uint8_t> bytes) {
    if (phase == Phase::Playing && j.person >= 0) {
        sim->Session().Receive(j.peer, bytes);
        if (sim->Session().Misbehaving(j.peer)) {
            const int peer = j.peer;
            const std::string name = names[std::size_t(j.person)];
            std::erase_if(joiners, [peer](const Joiner& k) { return k.peer == peer; });
            out.close(peer, CloseReason::BadPackets);
            End(name + " was dropped for sending damaged packets", CloseReason::Left);
        }
        return;
    }
    NetMessage m;
    const auto* hello = ReadMessage(bytes, m) == ReadError::None ? std::get_if<HelloMsg>(&m) : nullptr;
    if (hello && j.person < 0) {
        TakeHello(j, *hello);
        return;
    }
    if (++j.bad >= RollbackSession::MaxBadPackets) {
        const int peer = j.peer;
        out.close(peer, CloseReason::BadPackets);
        std::erase_if(joiners, [peer](const Joiner& k) { return k.peer == peer; });
    }
}

void NetGame::TakeHello(Joiner& j, const HelloMsg& hello) {
    const std::string name = NameOf(hello.name, names.size());
    if (hello.build != config.build) {
        notices.push_back(name + " was refused: " + OtherVersionText);
        Refuse(j.peer, CloseReason::OtherVersion, OtherVersionText);
        return;
    }
    if (int(names.size()) >= MaxPeople) {
        notices.push_back(name + " was refused: " + FullText);
        Refuse(j.peer, CloseReason::Full, FullText);
        return;
    }
    j.person = int(names.size());
    names.push_back(name);
    notices.push_back(name + " joined");
    if (config.startWith > 0 && int(names.size()) >= config.startWith) Start();
}

bool NetGame::StartNow() {
    if (!IsHost() || phase != Phase::Gathering || names.empty()) return false;
    Start();
    return true;
}

void NetGame::Start() {
    // Connections that never said hello have no place in the game.
    for (const Joiner& j : joiners)
        if (j.person < 0) out.close(j.peer, CloseReason::Full);
    std::erase_if(joiners, [](const Joiner& j) { return j.person < 0; });
    StartSettings settings;
    settings.rules = config.rules;
    settings.world = config.world;
    settings.nextRoundDelay = config.role == NetRole::DedicatedHost ? config.nextRoundDelay : 0;
    settings.inputDelay = std::uint8_t(config.inputDelay);
    const std::vector<std::uint8_t> bytes = WriteStartSettings(settings);
    for (const Joiner& j : joiners) Send(j.peer, StartMsg{std::uint8_t(j.person), names, bytes}, true);
    Begin(config.role == NetRole::Host ? 0 : -1, names, settings);
    for (const Joiner& j : joiners) sim->Session().AddPeer(j.peer, j.person);
}

void NetGame::JoinerReceive(int peer, std::span<const std::uint8_t> bytes) {
    if (peer != hostPeer) return;
    if (phase == Phase::Playing) {
        sim->Session().Receive(peer, bytes);
        if (sim->Session().Misbehaving(peer)) End("The host sends damaged packets", CloseReason::BadPackets);
        return;
    }
    NetMessage m;
    if (ReadMessage(bytes, m) != ReadError::None) return;
    if (const auto* refusal = std::get_if<RefuseMsg>(&m)) {
        refused = true;
        End(refusal->text.empty() ? ClosedText(refusal->reason) : refusal->text, CloseReason::None);
        return;
    }
    const auto* start = std::get_if<StartMsg>(&m);
    if (!start || !greeted) return;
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
    names = people;
    Begin(start->you, people, settings);
    sim->Session().AddPeer(hostPeer, -1);
}

// Starts the simulation as every machine does, and this machine's view of it.
void NetGame::Begin(int person, const std::vector<std::string>& people, const StartSettings& settings) {
    local = person;
    SimStart start;
    start.rules = RulesFromByte(settings.rules);
    start.players = int(people.size());
    start.nextRoundDelay = settings.nextRoundDelay;
    StartSimulation(start);
    playerIndex = std::max(person, 0);
    for (std::size_t p = 0; p < std::size(personNames); ++p) personNames[p] = p < people.size() ? people[p] : "";

    SessionConfig session;
    session.people = int(people.size());
    session.local = person;
    session.inputDelay = settings.inputDelay;
    sim = std::make_unique<SimSession>(session, config.hashEvery,
                                       [this](int peer, std::span<const std::uint8_t> bytes, bool reliable) {
                                           out.send(peer, bytes, reliable);
                                       });
    phase = Phase::Playing;
}

void NetGame::Disconnected(int peer, CloseReason reason) {
    if (!IsHost()) {
        if (peer != hostPeer) return;
        refused = reason == CloseReason::OtherVersion || reason == CloseReason::Full;
        End(ClosedText(reason), CloseReason::None);
        return;
    }
    const Joiner* j = FindJoiner(peer);
    if (!j) return;
    const int person = j->person;
    std::erase_if(joiners, [peer](const Joiner& k) { return k.peer == peer; });
    if (person < 0) return;
    const std::string name = names[std::size_t(person)];
    if (phase == Phase::Playing) {
        End(name + " left the network game", CloseReason::Left);
        return;
    }
    // While gathering the later people move up a place.
    names.erase(names.begin() + person);
    for (Joiner& k : joiners)
        if (k.person > person) --k.person;
    notices.push_back(name + " left");
}

// The machines disagree, or this one lost its state: the game cannot go on.
void NetGame::CheckSession() {
    if (phase != Phase::Playing) return;
    if (sim->Broken()) {
        End("Network game ended: a saved state could not be loaded", CloseReason::Left);
        return;
    }
    const Desync* d = sim->Session().OutOfSync();
    if (!d) return;
    char file[96];
    std::snprintf(file, sizeof file, "/desync-tick-%" PRIu32 "-%s.txt", d->tick,
                  local >= 0 ? ("person-" + std::to_string(local + 1)).c_str() : "host");
    reportPath = config.reportFolder + file;
    std::string error;
    if (WriteDesyncReport(reportPath, sim->Session(), names, error))
        notices.push_back("Desync report written to " + reportPath);
    else
        notices.push_back("No desync report: " + error);
    End("Out of sync at tick " + std::to_string(d->tick), CloseReason::Left);
}

bool NetGame::Tick(const PlayerInput& record) {
    if (phase != Phase::Playing) return false;
    const bool ran = sim->Tick(record);
    CheckSession();
    return ran;
}

void NetGame::Leave() { End("You left the network game", CloseReason::Left); }

void NetGame::End(const std::string& why, CloseReason reason) {
    if (phase == Phase::Ended) return;
    phase = Phase::Ended;
    endText = why;
    notices.push_back(why);
    if (IsHost()) {
        for (const Joiner& j : joiners) out.close(j.peer, reason);
        joiners.clear();
    } else if (hostPeer >= 0) {
        out.close(hostPeer, reason);
    }
}

std::string NetGame::Status() const {
    switch (phase) {
        case Phase::Gathering:
            if (!IsHost()) return greeted ? "Waiting for the host to start" : "Joining the network game";
            if (config.startWith > 0)
                return "Waiting for players: " + std::to_string(names.size()) + " of " + std::to_string(config.startWith);
            return std::to_string(names.size()) + (names.size() == 1 ? " player" : " players") + " in: fire to start";
        case Phase::Playing: {
            const RollbackSession::Waiting w = sim->Session().WaitingFor();
            if (w.person < 0 || w.seconds < 0.5 || w.person >= int(names.size())) return "";
            return "Waiting for " + names[std::size_t(w.person)];
        }
        case Phase::Ended:
            return endText;
    }
    return "";
}

std::vector<HashLine> NetGame::TakeHashLines() { return sim ? sim->TakeHashLines() : std::vector<HashLine>{}; }

std::vector<std::string> NetGame::TakeNotices() { return std::exchange(notices, {}); }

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
}
