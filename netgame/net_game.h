#pragma once

// A network game on this machine, from the first connection to the end: the host gathers
// the people (a hello with the build identifier and a name from each joiner, a refusal for
// another build or a full game) and starts everyone with its settings; then every machine
// runs the simulation behind a rollback session (SimSession) until the machines disagree,
// someone leaves, or this machine leaves. The transport stays outside: the owner hands in
// the link's events and the game answers through NetOutput (LinkOutput and PumpLink join
// it to an EnetLink).
//
// One pass of the loop with a network game:
//   PumpLink(link, game);                 // every event the link has
//   if (game.CurrentPhase() == NetGame::Phase::Playing)
//       if (game.Tick(ReadPlayerInput())) PlayTickSounds();   // every 10 ms
//   print game.TakeHashLines(), show game.TakeNotices(), draw DrawNetworkStatus(game.Status())

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/player_input.h"
#include "net/enet_link.h"
#include "net/packets.h"
#include "netgame/hash_lines.h"
#include "netgame/sim_session.h"
#include "netgame/start_settings.h"
#include "replay/build_id.h"

enum class NetRole { Host, DedicatedHost, Joiner };

struct NetGameConfig {
    NetRole role = NetRole::Joiner;
    std::string name;          // this machine's person; a dedicated host has none
    // A host starts once this many people are in (its own person counted); 0: when
    // StartNow is called. A dedicated host waits for at least one.
    int startWith = 0;
    std::uint8_t rules = 0;    // a host's first round, laid out as PlayerInput::rules
    std::uint64_t world = 0;   // the level this machine loaded
    int inputDelay = 3;        // a host's choice for every machine
    int nextRoundDelay = 500;  // a dedicated host's ticks from a round's end to the next
    int hashEvery = 0;         // "tick T" lines every this many ticks (0: none)
    std::string reportFolder = ".";  // where the report of a disagreement is written
    std::uint64_t build = SimulationBuildId();  // a host takes joiners of this build only
};

struct NetOutput {
    std::function<void(int peer, std::span<const std::uint8_t> bytes, bool reliable)> send;
    // Closes a connection once what was sent to it is delivered.
    std::function<void(int peer, CloseReason)> close;
};

// What a joiner is told, and shows, when it cannot play.
inline constexpr const char* OtherVersionText = "This host runs another version of Corvelane";
inline constexpr const char* FullText = "This game is full";

class NetGame {
public:
    enum class Phase { Gathering, Playing, Ended };

    NetGame(const NetGameConfig&, NetOutput);
    ~NetGame();

    // One event of the link.
    void OnEvent(const LinkEvent&);
    // A host without a set number of people starts with those in now. False when this is
    // no host still gathering.
    bool StartNow();
    // Once every 10 ms while playing: this machine's record (ignored on a dedicated host).
    // True when a tick ran; its sounds are then in the simulation's sound requests.
    bool Tick(const PlayerInput& record);
    // This machine leaves: every connection is closed and the game ends.
    void Leave();

    Phase CurrentPhase() const { return phase; }
    // One line for the screen: while gathering who is in, while playing "Waiting for NAME"
    // after half a second of waiting, at the end why ("Out of sync at tick T",
    // "This game is full", ...). Empty when there is nothing to say.
    std::string Status() const;
    // Hash lines of final states, in tick order, taken once.
    std::vector<HashLine> TakeHashLines();
    // One-off lines for the player and the log ("Ann joined", "Desync report written to
    // F"), taken once.
    std::vector<std::string> TakeNotices();

    const std::vector<std::string>& Names() const { return names; }  // people in craft order
    int LocalPerson() const { return local; }  // -1 on a dedicated host
    const SimSession* Sim() const { return sim.get(); }
    const std::string& ReportPath() const { return reportPath; }
    // A joiner's game ended because the host would not take it: another build or level,
    // a full or started game.
    bool Refused() const { return refused; }

private:
    struct Joiner {
        int peer = -1;
        int person = -1;  // -1 until its hello is taken
        int bad = 0;      // packets it sent that were no message of this phase
    };

    bool IsHost() const { return config.role != NetRole::Joiner; }
    Joiner* FindJoiner(int peer);
    void Send(int peer, const NetMessage&, bool reliable);
    void Refuse(int peer, CloseReason, const char* text);
    void HostReceive(Joiner&, std::span<const std::uint8_t>);
    void JoinerReceive(int peer, std::span<const std::uint8_t>);
    void TakeHello(Joiner&, const HelloMsg&);
    void Start();
    void Begin(int person, const std::vector<std::string>& people, const StartSettings&);
    void Disconnected(int peer, CloseReason);
    void CheckSession();
    void End(const std::string& why, CloseReason);

    NetGameConfig config;
    NetOutput out;
    Phase phase = Phase::Gathering;
    std::vector<Joiner> joiners;  // a host's connections, in the order they came
    std::vector<std::string> names;
    int local = -1;
    int hostPeer = -1;   // a joiner's connection to its host
    bool greeted = false;  // a joiner's hello is sent
    bool refused = false;
    std::unique_ptr<SimSession> sim;
    std::string endText;
    std::string reportPath;
    std::vector<std::string> notices;
    std::vector<std::uint8_t> packet;
};

// NetOutput over an EnetLink, and every pending event of the link handed to the game.
NetOutput LinkOutput(EnetLink&);
void PumpLink(EnetLink&, NetGame&);
