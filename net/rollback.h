#pragma once

// The rollback session: every machine runs the whole simulation. The local person's input
// enters it a few ticks late (the input delay); a remote person's input that has not
// arrived is predicted (the last confirmed record repeated), and when the real record
// differs, the state before that tick is loaded and the ticks up to now are run again.
// The session also exchanges the input and hash packets with its peers: a client with the
// host, the host with every client, relaying each person's records to the others.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "sim/player_input.h"
#include "net/input_queue.h"
#include "net/packets.h"

// What the session asks of the game.
struct SessionHooks {
    // The whole game state into `into`, answering its hash: the hash machines compare.
    std::function<std::uint64_t(std::vector<std::uint8_t>& into)> save;
    std::function<void(const std::vector<std::uint8_t>& from)> load;
    // One tick with one record per person; `rerunning` when the tick is run again after a
    // rollback: sounds and effects that must not repeat are skipped then.
    std::function<void(std::span<const PlayerInput> inputs, bool rerunning)> advance;
    // One packet to a peer; reliable for hashes and control messages.
    std::function<void(int peer, std::span<const std::uint8_t> bytes, bool reliable)> send;
};

struct SessionConfig {
    int people = 2;
    int local = 0;              // this machine's person, -1 on a dedicated host
    // Ticks between a local record and the tick it enters. Each tick of delay takes a tick
    // off every rollback (docs/developers/performance.md shows the choice).
    int inputDelay = 3;
    int predictionLimit = 25;   // ticks a remote person may be predicted before the session waits
    // SendInput calls per input packet: every other call, every 20 ms, keeps a client's
    // upload low while its cursor moves every tick (docs/developers/performance.md shows it).
    int sendEvery = 2;
    int exchangeEvery = 10;     // states whose hashes are exchanged: every this many ticks
    int reportEvery = 0;        // states whose hashes the game prints (0: none)
};

// Where a machine that comes to a game under way starts: the state after `tick` ticks
// (loaded into the game before the session is made), the record of tick - 1 of every
// person, and its own person's records from `tick` on that the host has already taken.
struct LateStart {
    std::uint32_t tick = 0;
    std::array<PlayerInput, MaxPlayers> before{};
    std::vector<PlayerInput> own;
};

struct TickHash {
    std::uint32_t tick = 0;  // the state after this many ticks
    std::uint64_t hash = 0;
};

struct Desync {
    std::uint32_t tick = 0;
    std::uint64_t local = 0;
    std::uint64_t remote = 0;  // 0 when another machine found it and only said so
    int peer = -1;
    // The person whose machine the disagreement came from: on a host, the person the peer
    // flies; -1 when it came from the host (which speaks for everyone) or from no peer.
    int person = -1;
    std::vector<std::uint8_t> state;  // the saved state of that tick, when still kept
};

struct SessionStats {
    static constexpr int DepthBuckets = 32;
    // Received input packets by the rollback depth they caused (0: none; the last bucket
    // also counts deeper ones).
    std::array<std::uint64_t, DepthBuckets> rollbackDepth{};
    std::uint64_t rerunTicks = 0;
    std::uint64_t rerunNanos = 0;
    std::uint64_t longestRerunNanos = 0;  // of one rollback
    std::uint64_t waitedTicks = 0;        // Advance calls refused at the prediction limit
    std::uint64_t longestWait = 0;        // the most refused in a row
    std::uint64_t bytesSent = 0, bytesReceived = 0, packetsSent = 0, packetsReceived = 0;
    std::uint64_t badPackets = 0;      // unreadable, or not a message of play
    std::uint64_t otherVersion = 0;    // of another protocol version
    std::uint64_t unknownPeer = 0;     // from a peer the session does not know
    std::uint64_t refusedRuns = 0;     // records of a person the sender may not speak for

    // The smallest depth that at least `fraction` of the received input packets did not exceed.
    int DepthPercentile(double fraction) const;
};

class RollbackSession {
public:
    // The hooks' state is the state before tick 0.
    RollbackSession(const SessionConfig&, SessionHooks);
    // The hooks' state is the state after start.tick ticks.
    RollbackSession(const SessionConfig&, SessionHooks, const LateStart& start);

    // A connection: on the host a client and the person it flies, on a client the host
    // (person -1: it speaks for everyone else). A peer that came late holds every record
    // before `from`. This machine no longer supplies the person's records: the peer sends
    // them from the returned tick on (the first this machine has none of).
    std::uint32_t AddPeer(int peer, int person, std::uint32_t from = 0);
    // A connection that has gone: nothing more is sent to it or taken from it.
    void RemovePeer(int peer);
    // This machine writes the person's records from the first tick it has none of on, each
    // a copy of `record`, as far ahead as its own: the host does so for places nobody has
    // and for people who left (with InputLeft), and relays them like any other.
    void Supply(int person, const PlayerInput& record);

    // The local person's record for the next tick that has none yet (now + input delay).
    // False when that tick already has one, as while waiting: the record is dropped.
    bool AddLocalInput(const PlayerInput&);

    // Runs a rollback if a received record proved a prediction wrong, then the next tick
    // unless a remote person would be predicted beyond the limit. True when a tick ran.
    // Once the machines disagree it runs nothing more: the network game is over.
    bool Advance();

    // Any packet from a peer. False when it was dropped.
    bool Receive(int peer, std::span<const std::uint8_t> bytes);

    // Sends every peer the records it has not acknowledged, with this machine's
    // acknowledgements, on every `sendEvery`-th call. Call once every 10 ms, also while
    // waiting.
    void SendInput();

    // Ticks run so far: the current state is the state after this many ticks.
    std::uint32_t CurrentTick() const { return tick; }
    // The states after up to this many ticks are final: every record they ran with is confirmed.
    std::uint32_t FinalTick() const { return finalTick; }

    struct Waiting {
        int person = -1;      // who is waited for, -1 when nobody
        double seconds = 0;   // since the first refused Advance (wall clock: for the screen only)
        std::uint64_t calls = 0;  // Advance calls refused since
    };
    Waiting WaitingFor() const;

    // How fast this machine should run its ticks against the wall clock: below 1 when it is
    // ahead of a peer, so that the slowest machine sets the pace and nobody waits.
    double TimeScale() const;

    // The hashes of final states asked for by `reportEvery`, in tick order; taken once.
    std::vector<TickHash> TakeReportedHashes();
    // The disagreement that ended the game, found by this machine or reported by another.
    // A host's own state is the truth of its game: a client whose hash differs from the
    // host's, or that says it is out of sync, is the one that went wrong, and only it is
    // out of sync (Disagreeing). The game ends everywhere when a client finds that it
    // disagrees with its host, or when a second client disagrees with the host at the
    // same tick as another did: then the host cannot tell that one machine went wrong.
    const Desync* OutOfSync() const { return outOfSync ? &desync : nullptr; }
    // On a host, the clients found out of sync since the last call, each once: nothing
    // more is taken from them or sent to them, and the game goes on without them once their
    // owner has removed them (RemovePeer) and supplies their places.
    std::vector<Desync> TakeDisagreeing();
    // The session waits for this person: its last Advance was refused, and their records
    // are as far behind as it may predict.
    bool WaitsFor(int person) const;
    // A peer that sent this many unreadable packets is to be dropped.
    static constexpr int MaxBadPackets = 32;
    bool Misbehaving(int peer) const;

    // The state after `tick` ticks, while it is still kept (the last few dozen ticks).
    const std::vector<std::uint8_t>* SavedState(std::uint32_t tick) const;
    // The hash of that state, as its save answered it; 0 once it is no longer kept.
    std::uint64_t SavedHash(std::uint32_t tick) const;

    int People() const { return config.people; }
    const InputQueue& Input(int person) const { return queues[person]; }
    const SessionStats& Stats() const { return stats; }

private:
    struct Peer {
        int id = -1;
        int person = -1;  // -1: the host, speaking for every person but ours
        std::array<std::uint32_t, MaxPlayers> acked{};  // records of each person it holds
        std::uint32_t remoteTick = 0;  // the tick of its last input packet
        bool heard = false;
        double offset = 0;  // smoothed ticks this machine is ahead of the peer
        int bad = 0;
        bool outOfSync = false;  // a client found out of sync: let go of
        std::array<TickHash, 8> pendingHashes{};  // its hashes of states not yet final here
    };
    // A state kept in the ring, with the hash its save answered.
    struct Saved {
        std::vector<std::uint8_t> state;
        std::uint64_t hash = 0;
    };
    struct HashedState {
        TickHash hash;
        std::vector<std::uint8_t> state;
    };

    Peer* FindPeer(int id);
    bool Sends(const Peer&, int person) const;     // whether the peer's records of person are taken
    bool Relays(const Peer&, int person) const;    // whether the person's records go to the peer
    Saved& Slot(std::uint32_t state) { return states[state % states.size()]; }
    void Save(std::uint32_t state);
    std::uint32_t MinConfirmed() const;
    void RunTick(bool rerunning);
    void Rollback();
    void Finalize();
    void CompareHash(Peer&, const TickHash&);
    void HandleInput(Peer&, const InputMsg&);
    void HandleHash(Peer&, const HashMsg&);
    void Send(Peer&, const NetMessage&, bool reliable);
    void Disagree(Peer&, const Desync&);
    void MarkOutOfSync(const Desync&);
    void SupplyRecords();

    SessionConfig config;
    SessionHooks hooks;
    std::vector<Peer> peers;
    std::array<InputQueue, MaxPlayers> queues;
    std::vector<Saved> states;  // ring: the state before each recent tick
    std::array<HashedState, 16> hashed{};           // recent final states whose hashes are exchanged
    std::vector<TickHash> reported;
    std::uint32_t startTick = 0;  // the state the session started from
    std::uint32_t tick = 0;       // ticks run
    std::uint32_t finalTick = 0;  // states up to this one are final
    std::uint32_t firstIncorrect = InputQueue::NoTick;
    std::uint64_t waitRun = 0;
    std::uint32_t waitStartMs = 0;  // TimeMs
    int sendCalls = 0;
    bool outOfSync = false;
    Desync desync;
    std::vector<Desync> disagreeing;           // clients found out of sync, not yet taken
    std::uint32_t lastDisagreement = InputQueue::NoTick;  // the tick the last one was found at
    SessionStats stats;
    std::array<PlayerInput, MaxPlayers> inputs{};
    std::array<bool, MaxPlayers> supplied{};          // people whose records this machine writes
    std::array<PlayerInput, MaxPlayers> supply{};     // and the record it writes for each
    std::vector<std::uint8_t> packet;
};
