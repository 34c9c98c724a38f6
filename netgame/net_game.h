#pragma once

// A network game on this machine, from the first connection to the end: the host gathers
// the people (a hello with the build identifier and a name from each joiner, a refusal for
// another build or a full game) and starts everyone with its settings; then every machine
// runs the simulation behind a rollback session (RollbackSource) until the machines disagree
// or this machine leaves. People come and go while it runs: one who comes during a round
// gets the host's state and watches the leading craft until the next round seats them;
// one who leaves or goes silent has their craft flown by a Skirmish pilot from a tick the
// host chooses, on every machine. The transport stays outside: the owner hands in the
// link's events and the game answers through NetOutput (LinkOutput and PumpLink join it to
// an EnetLink). The game it plays is the one it is given: its state is started afresh when
// the network game begins. It writes nothing the view shows: the view reads its person,
// whether it watches and the names from it.
//
// The host keeps a state per joiner (JoinerState, host.h), the joiner the state of its
// connection to the host (HostState, joiner.h); both play the same Match.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/game_state.h"
#include "sim/player_input.h"
#include "net/enet_link.h"
#include "net/packets.h"
#include "netgame/kept_files.h"
#include "netgame/match.h"
#include "netgame/rollback_source.h"
#include "netgame/start_settings.h"
#include "replay/build_id.h"
#include "replay/hash_lines.h"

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
    // A joiner's host as the player named it ("ADDRESS:PORT"), and how long it waits for
    // that host to answer at all before it gives up.
    std::string hostAddress;
    int answerWaitMs = 4000;
    // The replay file each game that starts here is recorded into (empty: none): the
    // final records of every place from the game's start, joins and leaves included,
    // until the game ends or this machine is left alone. The first game gets the name as
    // it is, a later one the name with ".N" added (N counting from 2): `recordedBefore`
    // games were recorded under it before this one.
    std::string recordTo;
    int recordedBefore = 0;
    // `recordTo` is one of the replays kept of every game rather than a file asked for: a
    // game joined under way is then left unrecorded without a word, and a recording that
    // fails is said but does not count as a failure of the game (RecordingFailed).
    bool keptRecording = false;
    std::uint64_t build = SimulationBuildId();  // a host takes joiners of this build only
    // The desync reports written here and a dedicated host's recordings, of which the
    // newest few are kept. Shared by every copy of the config: a dedicated host's games,
    // each begun from a copy of its config, keep so many together.
    std::shared_ptr<KeptFiles> reports = std::make_shared<KeptFiles>(KeptReports);
    std::shared_ptr<KeptFiles> recordings = std::make_shared<KeptFiles>(KeptRecordings);
};

struct Level;
struct SimState;

struct NetOutput {
    std::function<void(int peer, std::span<const std::uint8_t> bytes, bool reliable)> send;
    // Closes a connection once what was sent to it is delivered.
    std::function<void(int peer, CloseReason)> close;
};

// What a joiner is told, and shows, when it cannot play.
inline constexpr const char* OtherVersionText = "This host runs another version of Corvelane";
inline constexpr const char* FullText = "This game is full";
// What every joiner shows when the host quits, when the host it had goes silent, and
// (followed by ADDRESS:PORT) when nobody answered at all.
inline constexpr const char* HostLeftText = "The host has left";
inline constexpr const char* HostSilentText = "The host no longer answers";
inline constexpr const char* NoAnswerText = "No game answered at ";
// What a joiner shows when its host sends what no host of this game sends.
inline constexpr const char* DamagedHostText = "The host sends damaged packets";
// Why a machine that came into a game under way records nothing.
inline constexpr const char* LateRecordingText =
    "Not recorded: this game was under way when this machine came in, and a replay holds a game from its start";
// What one who joined while a round ran is told when the next round seats them.
inline constexpr const char* SeatedText = "You fly from this round";

// A host's connection to one joiner, from the connection to its end.
enum class JoinerState {
    Connected,  // no hello taken yet
    Greeted,    // its hello taken: one of the people gathering
    StateSent,  // came while the game ran: sent the state of a final tick and the records from it
    Playing,    // in the game's session: started with it, or heard from since its state was sent
    Gone,       // left, went silent, refused or dropped
};

// A joiner's connection to its host.
enum class HostState {
    Connecting,  // no connection made yet
    Greeted,     // connected and the hello sent: waiting for the start
    Receiving,   // the state of a game under way is coming
    Playing,     // in the game's session
    Gone,        // the host left or went silent, refused this machine, or this machine left
};

// A network game on this machine, as the window's network play and the dedicated host see
// it: a Host (host.h) or a Joiner (joiner.h), made by Create for the role the config asks.
// What both roles share lives here; each role keeps its own connections and states.
class NetGame {
public:
    // Gathering: the host takes people in; a joiner waits for the start (or, coming late,
    // for the host's state). Playing: the game runs behind the rollback session.
    // Alone: the host has left a joiner in the middle of a round, which this machine plays
    // on by itself from the state it has, every other craft flown by a pilot, recorded and
    // hashed as before. Local: the host left a joiner that had no craft of its own: the
    // simulation holds an ordinary game of one person (person 0, this machine's), which the
    // loop plays as a game of its own. Ended: nothing more runs; Status says why.
    enum class Phase { Gathering, Playing, Alone, Local, Ended };

    // A Host for NetRole::Host and NetRole::DedicatedHost, else a Joiner, playing on `state`
    // over `level`; both must outlive the game.
    static std::unique_ptr<NetGame> Create(const NetGameConfig&, NetOutput, SimState& state, const Level& level);
    virtual ~NetGame();

    // One event of the link.
    void OnEvent(const LinkEvent&);
    // Once every pass of the loop, after the link's events: a joiner that no host has
    // answered within the wait gives up ("No game answered at ADDRESS:PORT").
    virtual void Pass() = 0;
    // A host without a set number of people starts with those in now. False when this is
    // no host still gathering.
    virtual bool StartNow() = 0;
    // Once every 10 ms while Ticking(): this machine's record (ignored on a dedicated host).
    // True when a tick ran; its sounds are then in the game's sound requests.
    bool Tick(const PlayerInput& record);
    // This machine leaves: every connection is closed and the game ends.
    void Leave();

    Phase CurrentPhase() const { return phase; }
    bool Ticking() const { return phase == Phase::Playing || phase == Phase::Alone; }
    // One line for the screen: while gathering who is in, while playing "Waiting for NAME"
    // after half a second of waiting, or that this machine watches until the next round;
    // alone, that the host has gone, until the next round starts; at the end why ("Out of
    // sync at tick T", "This game is full", ...). Empty when there is nothing to say.
    std::string Status() const;
    // Hash lines of final states, in tick order, taken once.
    std::vector<HashLine> TakeHashLines();
    // One-off lines for the player and the log ("Ann joined", "Bo left", "The host has
    // left", "You fly from this round", "Desync report written to F"), taken once.
    std::vector<std::string> TakeNotices();

    // While gathering the people in the order they came (on a joiner as the host last told
    // it); once playing, by place (person p flies craft p), empty where nobody is.
    const std::vector<std::string>& Names() const { return names; }
    int LocalPerson() const { return local; }  // -1 on a dedicated host
    // This machine's person waits for a seat until the next round: the view follows the
    // leading craft meanwhile.
    bool Watching() const { return watching; }
    // The connection to the person's own machine: a host's to each joiner, a joiner's to
    // a host that plays; -1 for this machine's person, a place nobody has, and the other
    // joiners, whose machines a joiner has no connection to.
    virtual int PeerOf(int person) const = 0;
    // The rollback session's source while the machines play together (null otherwise).
    const RollbackSource* Source() const { return match.Source(); }
    const std::string& ReportPath() const { return match.ReportPath(); }
    // A joiner's game ended because the host would not take it: another build or level,
    // a full or started game, or because no host answered.
    bool Refused() const { return refused; }
    // Games recorded here so far, and whether a recording asked for was not made or not
    // written whole (its notice said why).
    int Recorded() const { return match.Recorded(); }
    bool RecordingFailed() const { return match.RecordingFailed(); }

protected:
    NetGame(const NetGameConfig&, NetOutput, SimState& state, const Level& level);

    // The role's part of an event, before the check that the machines still agree.
    virtual void Take(const LinkEvent&) = 0;
    // What the role says while gathering.
    virtual std::string GatheringStatus() const = 0;
    // Closes every connection of the role for good, for `reason`.
    virtual void CloseAll(CloseReason reason) = 0;
    // A host lets go of the joiners its session found out of sync.
    virtual void DropDisagreeing() {}

    void Send(int peer, const NetMessage&, bool reliable);
    void Begin(int person, const std::vector<std::string>& people, const StartSettings&);
    void UpdateSeat();
    void CheckSession();
    void End(const std::string& why, CloseReason);

    NetGameConfig config;
    NetOutput out;
    SimState& state;
    const Level& level;
    Phase phase = Phase::Gathering;
    std::vector<std::string> names;
    std::vector<std::string> notices;
    Match match;
    int local = -1;
    bool watching = false;  // this machine's person waits for a seat
    bool refused = false;
    std::string endText;
    std::string aloneText;  // why this machine plays alone, said until the next round starts

private:
    std::vector<std::uint8_t> packet;
};

// NetOutput over an EnetLink, and every pending event of the link handed to the game.
NetOutput LinkOutput(EnetLink&);
void PumpLink(EnetLink&, NetGame&);
