#include "netgame/net_game.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>
#include <variant>

#include "game/game_tick.h"
#include "game/round.h"
#include "game/seats.h"
#include "game/sim_state.h"
#include "game/state_dump.h"
#include "net/desync_report.h"
#include "netgame/state_packing.h"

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
        case CloseReason::Left: return HostLeftText;
        case CloseReason::None: break;
    }
    return HostSilentText;
}

// The record the host writes for a place nobody has, and for one whose person has gone.
constexpr PlayerInput NobodyRecord{};
constexpr PlayerInput LeftRecord{0, 0, 0, 0, InputLeft, 0};
// A person's record while they watch, waiting for a seat: nothing of theirs is flown yet,
// and one record throughout is predicted right by every machine.
constexpr PlayerInput WaitingRecord{0, 0, 0, 0, InputJoin, 0};

}  // namespace

NetGame::NetGame(const NetGameConfig& c, NetOutput o, SimState& state, const Level& l)
    : config(c), out(std::move(o)), game(state), level(l) {
    config.inputDelay = std::clamp(config.inputDelay, 0, int(MaxInputDelay));
    config.nextRoundDelay = std::clamp(config.nextRoundDelay, 1, MaxNextRoundDelay);
    config.startWith = std::clamp(config.startWith, 0, MaxPlayers);
    if (config.role == NetRole::DedicatedHost) config.startWith = std::max(config.startWith, 1);
    if (config.role == NetRole::Host) names.push_back(NameOf(config.name, 0));
}

NetGame::~NetGame() { StopRecording(); }

NetGame::Joiner* NetGame::FindJoiner(int peer) {
    for (Joiner& j : joiners)
        if (j.peer == peer) return &j;
    return nullptr;
}

void NetGame::Send(int peer, const NetMessage& m, bool reliable) {
    if (WriteMessage(m, packet)) out.send(peer, packet, reliable);
}

void NetGame::Refuse(int peer, CloseReason reason, const char* text) {
    Send(peer, RefuseMsg{reason, text}, true);
    out.close(peer, reason);
    std::erase_if(joiners, [peer](const Joiner& j) { return j.peer == peer; });
}

void NetGame::OnEvent(const LinkEvent& e) {
    if (phase == Phase::Ended || phase == Phase::Alone || phase == Phase::Local) return;
    switch (e.kind) {
        case LinkEvent::Connected:
            if (!IsHost()) {
                hostPeer = e.peer;
                Send(hostPeer, HelloMsg{config.build, config.name}, true);
                greeted = true;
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

void NetGame::CheckAnswer(std::chrono::steady_clock::time_point now) {
    if (IsHost() || phase != Phase::Gathering || hostPeer >= 0) return;
    if (now - joinedAt < std::chrono::milliseconds(config.answerWaitMs)) return;
    refused = true;
    End(NoAnswerText + config.hostAddress, CloseReason::None);
}

void NetGame::HostReceive(Joiner& j, std::span<const std::uint8_t> bytes) {
    if (phase == Phase::Playing && j.person >= 0) {
        sim->Session().Receive(j.peer, bytes);
        if (sim->Session().Misbehaving(j.peer)) {
            const int peer = j.peer;
            out.close(peer, CloseReason::BadPackets);
            Depart(peer, " was dropped for sending damaged packets");
        }
        return;
    }
    NetMessage m;
    const auto* hello = ReadMessage(bytes, m) == CodecError::None ? std::get_if<HelloMsg>(&m) : nullptr;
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
    const std::size_t free = phase == Phase::Playing
                                 ? std::size_t(std::find(names.begin(), names.end(), "") - names.begin())
                                 : names.size();
    const std::string name = NameOf(hello.name, free);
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
    names.push_back(name);
    notices.push_back(name + " joined");
    SendPeople();
    if (config.startWith > 0 && int(names.size()) >= config.startWith) Start();
}

// A person who comes while the game runs takes the first free place. They get the state
// of the latest final tick and every record they need from there; their own place's
// records are theirs from the first tick the host has not written yet, and until a round
// start seats them they watch.
void NetGame::TakeLateJoiner(Joiner& j, const std::string& name) {
    RollbackSession& session = sim->Session();
    const std::size_t place = std::size_t(std::find(names.begin(), names.end(), "") - names.begin());
    // The rounds ended up to the state sent are those of every tick final now.
    sim->CollectFinalTicks();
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
    start.rounds = sim->Log().Rounds();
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
    notices.push_back(name + " joined");
    SendPeople();
}

void NetGame::SendPeople() {
    for (const Joiner& j : joiners)
        if (j.person >= 0) Send(j.peer, PeopleMsg{names}, true);
}

bool NetGame::StartNow() {
    if (!IsHost() || phase != Phase::Gathering || names.empty()) return false;
    Start();
    return true;
}

void NetGame::Start() {
    StartSettings settings;
    settings.rules = config.rules;
    settings.world = config.world;
    settings.nextRoundDelay = config.role == NetRole::DedicatedHost ? config.nextRoundDelay : 0;
    settings.inputDelay = std::uint8_t(config.inputDelay);
    settingsBytes = WriteStartSettings(settings);
    for (const Joiner& j : joiners)
        if (j.person >= 0) Send(j.peer, StartMsg{std::uint8_t(j.person), names, settingsBytes}, true);
    Begin(config.role == NetRole::Host ? 0 : -1, names, settings);
    for (const Joiner& j : joiners)
        if (j.person >= 0) sim->Session().AddPeer(j.peer, j.person);
    // The host writes the records of every place nobody has yet.
    for (int p = int(names.size()); p < MaxPlayers; ++p) sim->Session().Supply(p, NobodyRecord);
    names.resize(MaxPlayers);
}

void NetGame::JoinerReceive(int peer, std::span<const std::uint8_t> bytes) {
    if (peer != hostPeer) return;
    if (phase == Phase::Playing) {
        NetMessage m;
        if (IsMessageOf<PeopleMsg>(bytes) && ReadMessage(bytes, m) == CodecError::None) {
            TakePeople(std::get<PeopleMsg>(m).names);
            return;
        }
        sim->Session().Receive(peer, bytes);
        if (sim->Session().Misbehaving(peer)) End("The host sends damaged packets", CloseReason::BadPackets);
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
    if (!greeted) return;
    if (const auto* people = std::get_if<PeopleMsg>(&m)) {
        names = people->names;
        return;
    }
    if (const auto* late = std::get_if<LateStartMsg>(&m)) {
        arriving = Arriving{*late, {}};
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
    sim->Session().AddPeer(hostPeer, -1);
    names.resize(MaxPlayers);
}

// Starts the simulation as every machine does, and this machine's view of it.
void NetGame::Begin(int person, const std::vector<std::string>& people, const StartSettings& settings) {
    local = person;
    SimStart start;
    start.rules = RulesFromByte(settings.rules);
    start.players = int(people.size());
    start.nextRoundDelay = settings.nextRoundDelay;
    StartSimulation(game, level, start);
    names = people;

    SessionConfig session;
    session.people = MaxPlayers;
    session.local = person;
    session.inputDelay = settings.inputDelay;
    sim = std::make_unique<SimSession>(game, session, config.hashEvery,
                                       [this](int peer, std::span<const std::uint8_t> bytes, bool reliable) {
                                           out.send(peer, bytes, reliable);
                                       });
    StartRecording(settings, start.players);
    phase = Phase::Playing;
    UpdateSeat();
}

// The game's start as a replay's header, and every final tick from here on into the file.
// A file that cannot be made or written is said once; the game goes on unrecorded.
void NetGame::StartRecording(const StartSettings& settings, int players) {
    if (config.recordTo.empty()) return;
    const int number = config.recordedBefore + recorded + 1;
    recordingPath = number == 1 ? config.recordTo : config.recordTo + "." + std::to_string(number);
    ReplayHeader header;
    header.world = settings.world;
    header.people = MaxPlayers;
    header.rules = settings.rules;
    header.players = std::uint8_t(std::clamp(players, 1, MaxPlayers));
    header.nextRoundDelay = std::uint32_t(std::max(settings.nextRoundDelay, 0));
    recording = true;
    ++recorded;
    if (!sim->Log().Record(recordingPath, header)) RecordingBroke();
}

void NetGame::RecordingBroke() {
    notices.push_back(sim->Log().Error());
    recordingFailed = !config.keptRecording;
    recording = false;
}

// Before the session goes or the game ends: the recording ends with the last final tick,
// what every machine agrees on, and the lines of the ticks up to it are kept for the taking.
void NetGame::StopRecording() {
    if (!sim) return;
    sim->CollectFinalTicks();
    if (recording && !sim->Log().Finish()) RecordingBroke();
    recording = false;
    for (const HashLine& line : sim->Log().TakeLines()) lines.push_back(line);
}

// The whole state of a game under way has come: this machine goes on from it in step.
void NetGame::BeginLate() {
    const LateStartMsg start = std::move(arriving->start);
    std::vector<std::uint8_t> state;
    const bool unpacked = UnpackState(arriving->packed, start.stateBytes, state);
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
    // The start puts everything in place that a saved state leaves alone.
    SimStart fresh;
    fresh.rules = RulesFromByte(settings.rules);
    fresh.nextRoundDelay = settings.nextRoundDelay;
    StartSimulation(game, level, fresh);
    if (!unpacked || !LoadState(game, state.data(), state.size())) {
        End("The host sent a damaged game", CloseReason::BadPackets);
        return;
    }
    local = start.you;
    names = start.names;
    names.resize(MaxPlayers);

    SessionConfig session;
    session.people = MaxPlayers;
    session.local = local;
    session.inputDelay = settings.inputDelay;
    LateStart from;
    from.tick = start.tick;
    from.before = start.before;
    from.own = start.own;
    if (!config.recordTo.empty() && !config.keptRecording) {
        notices.push_back(LateRecordingText);
        recordingFailed = true;
    }
    sim = std::make_unique<SimSession>(
        game, session, config.hashEvery,
        [this](int peer, std::span<const std::uint8_t> bytes, bool reliable) { out.send(peer, bytes, reliable); },
        from, start.rounds);
    sim->Session().AddPeer(hostPeer, -1, start.tick);
    phase = Phase::Playing;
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

void NetGame::Disconnected(int peer, CloseReason reason) {
    if (!IsHost()) {
        // Before the connection is made the only one there is fails: nobody answered.
        const bool connected = hostPeer >= 0;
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
        return;
    }
    const Joiner* j = FindJoiner(peer);
    if (!j) return;
    const int person = j->person;
    if (person >= 0 && phase == Phase::Playing) {
        Depart(peer, " left");
        return;
    }
    std::erase_if(joiners, [peer](const Joiner& k) { return k.peer == peer; });
    if (person < 0) return;
    // While gathering the later people move up a place.
    const std::string name = names[std::size_t(person)];
    names.erase(names.begin() + person);
    for (Joiner& k : joiners)
        if (k.person > person) --k.person;
    notices.push_back(name + " left");
    SendPeople();
}

// A person has gone from a game under way: from the first tick the host has no record of
// theirs, it writes records that say so, and every machine hands their craft to a pilot at
// that tick. Their place is free for the next person to come.
void NetGame::Depart(int peer, const std::string& why) {
    const Joiner* j = FindJoiner(peer);
    if (!j) return;
    const int person = j->person;
    std::erase_if(joiners, [peer](const Joiner& k) { return k.peer == peer; });
    RollbackSession& session = sim->Session();
    session.RemovePeer(peer);
    session.Supply(person, LeftRecord);
    notices.push_back(names[std::size_t(person)] + why);
    names[std::size_t(person)].clear();
    SendPeople();
    // A dedicated host that nobody plays on waits for the next person: a new game starts
    // for them.
    if (config.role == NetRole::DedicatedHost && std::none_of(joiners.begin(), joiners.end(),
                                                              [](const Joiner& k) { return k.person >= 0; })) {
        StopRecording();
        sim.reset();
        names.clear();
        phase = Phase::Gathering;
        notices.push_back("Everyone has left: waiting for players");
    }
}

// The host has quit or gone silent, as `why` says. A joiner flying in the current round
// plays it to its end alone; one watching has no round of its own and starts a game of one
// at once.
void NetGame::HostGone(const char* why) {
    hostGoneText = why;
    notices.push_back(why);
    hostPeer = -1;
    StopRecording();
    if (phase == Phase::Playing && FlownByPerson(game, local)) {
        sim.reset();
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
    StopRecording();
    sim.reset();
    SimStart start;
    start.rules = rules;
    StartSimulation(game, level, start);
    local = 0;
    watching = false;
    phase = Phase::Local;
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
    std::vector<std::string> state;
    DumpSavedState(d->state.data(), d->state.size(), state);
    std::string error;
    const std::string recordedIn = recording ? recordingPath : std::string();
    if (WriteDesyncReport(reportPath, sim->Session(), names, state, error, recordedIn))
        notices.push_back("Desync report written to " + reportPath +
                          (recordedIn.empty() ? "" : "; the game is recorded in " + recordedIn));
    else
        notices.push_back("No desync report: " + error);
    End("Out of sync at tick " + std::to_string(d->tick), CloseReason::Left);
}

bool NetGame::Tick(const PlayerInput& record) {
    if (phase == Phase::Alone) return TickAlone(record);
    if (phase != Phase::Playing) return false;
    // Only the host says who has left; a person waiting for a seat asks for one, and
    // flies nothing until then.
    PlayerInput own = watching ? WaitingRecord : record;
    own.commands = std::uint8_t((own.commands & ~InputLeft) | InputJoin);
    const bool ran = sim->Tick(own);
    if (recording && sim->Log().Failed()) RecordingBroke();
    CheckSession();
    if (ran && phase == Phase::Playing) UpdateSeat();
    return ran;
}

void NetGame::Leave() { End("You left the network game", CloseReason::Left); }

void NetGame::End(const std::string& why, CloseReason reason) {
    if (phase == Phase::Ended) return;
    phase = Phase::Ended;
    StopRecording();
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
            if (!IsHost()) {
                if (arriving) return "Receiving the game";
                return greeted ? "Waiting for the host to start" : "Joining the network game";
            }
            if (config.startWith > 0)
                return "Waiting for players: " + std::to_string(names.size()) + " of " + std::to_string(config.startWith);
            return std::to_string(names.size()) + (names.size() == 1 ? " player" : " players") + " in: fire to start";
        case Phase::Playing: {
            const RollbackSession::Waiting w = sim->Session().WaitingFor();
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

std::vector<HashLine> NetGame::TakeHashLines() {
    std::vector<HashLine> taken = std::exchange(lines, {});
    if (sim)
        for (const HashLine& line : sim->Log().TakeLines()) taken.push_back(line);
    return taken;
}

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
    game.CheckAnswer();
}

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
