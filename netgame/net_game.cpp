#include "netgame/net_game.h"

#include <algorithm>
#include <utility>

#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/host.h"
#include "netgame/joiner.h"
#include "netgame/places.h"

std::unique_ptr<NetGame> NetGame::Create(const NetGameConfig& config, NetOutput out, SimState& state, const Level& level) {
    if (config.role == NetRole::Joiner) return std::make_unique<Joiner>(config, std::move(out), state, level);
    return std::make_unique<Host>(config, std::move(out), state, level);
}

NetGame::NetGame(const NetGameConfig& c, NetOutput o, SimState& s, const Level& l)
    : config(c),
      out(std::move(o)),
      state(s),
      level(l),
      match(s, l, config,
            [this](int peer, std::span<const std::uint8_t> bytes, bool reliable) { out.send(peer, bytes, reliable); },
            notices) {}

NetGame::~NetGame() = default;

void NetGame::Send(int peer, const NetMessage& m, bool reliable) {
    if (WriteMessage(m, packet)) out.send(peer, packet, reliable);
}

void NetGame::OnEvent(const LinkEvent& e) {
    if (phase == Phase::Ended || phase == Phase::Alone || phase == Phase::Local) return;
    Take(e);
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
    watching = local >= 0 && !FlownByPerson(state, local);
    if (watched && !watching) notices.push_back(SeatedText);
}

// A joiner out of sync is let go of; the machines disagree beyond that, or this one lost
// its state: the game cannot go on.
void NetGame::CheckSession() {
    if (phase != Phase::Playing) return;
    DropDisagreeing();
    if (phase != Phase::Playing) return;
    if (std::string why; !match.GoesOn(names, local, why)) End(why, CloseReason::Left);
}

bool NetGame::Tick(const PlayerInput& record) {
    if (!Ticking()) return false;
    // Only the host says who has left; a person waiting for a seat asks for one, and
    // flies nothing until then.
    PlayerInput own = watching ? WaitingRecord : record;
    own.commands = std::uint8_t((own.commands & ~InputLeft) | InputJoin);
    const bool wasOver = state.gameState == GameOver;
    const bool ran = match.Tick(own);
    // Why this machine plays alone is said until the next round starts.
    if (phase == Phase::Alone && wasOver && state.gameState != GameOver) aloneText.clear();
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
    CloseAll(reason);
}

std::string NetGame::Status() const {
    switch (phase) {
        case Phase::Gathering:
            return GatheringStatus();
        case Phase::Playing: {
            const RollbackSession::Waiting w = match.Source()->Rollback().WaitingFor();
            if (w.person >= 0 && w.seconds >= 0.5 && w.person < int(names.size()))
                return "Waiting for " + (names[std::size_t(w.person)].empty() ? std::string("the host")
                                                                               : names[std::size_t(w.person)]);
            return watching ? "Watching: you fly from the next round" : "";
        }
        case Phase::Alone:
            return aloneText;
        case Phase::Local:
            return "";
        case Phase::Ended:
            return endText;
    }
    return "";
}

std::vector<HashLine> NetGame::TakeHashLines() { return match.TakeLines(); }

std::vector<std::string> NetGame::TakeNotices() { return std::exchange(notices, {}); }

NetOutput LinkOutput(EnetLink& link) {
    return NetOutput{
        [&link](int peer, std::span<const std::uint8_t> bytes, bool reliable) { link.Send(peer, bytes, reliable); },
        [&link](int peer, CloseReason reason) { link.Close(peer, reason); },
    };
}

void PumpLink(EnetLink& link, NetGame& net) {
    // Bounded, so that a flood of packets cannot hold the loop: the rest waits for the next pass.
    constexpr int MostEvents = 4096;
    LinkEvent e;
    for (int n = 0; n < MostEvents && link.Poll(e, 0); ++n) net.OnEvent(e);
    net.Pass();
}
