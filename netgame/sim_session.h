#pragma once

// A game behind a rollback session: the session saves, loads and advances one game's
// state (the saves give the hashes), and this machine's loop hands it one local record
// every 10 ms. What a tick that is run again must not do twice is kept here: round ends and
// hash lines are taken only from final ticks, once each, and re-run ticks ask for no sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "game/player_input.h"
#include "net/rollback.h"
#include "netgame/hash_lines.h"

struct SimState;

class SimSession {
public:
    // The game must have been started (StartSimulation) for config.people people; its
    // state now is the state before tick 0. `hashEvery` > 0 asks for a "tick T" line every
    // that many final ticks. The game must outlive the session.
    SimSession(SimState& game, const SessionConfig&, int hashEvery,
               std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)> send);
    // A machine that comes late: the game holds the state after start.tick ticks, in which
    // `roundsOver` rounds have ended.
    SimSession(SimState& game, const SessionConfig&, int hashEvery,
               std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)> send,
               const LateStart& start, std::uint32_t roundsOver);

    // One pass of the loop, every 10 ms: this machine's record enters the session (a
    // command of a record the session could not take yet goes with the next one), the
    // next tick runs unless this machine is ahead of its peers or must wait for one, and
    // the input packet goes out when due. True when a tick ran; its sounds are then in
    // the game's sound requests.
    bool Tick(const PlayerInput& local);

    // The hash lines of states that became final since the last call, in tick order.
    std::vector<HashLine> TakeHashLines();

    // Round ends among the final ticks so far.
    std::uint32_t RoundsOver() const { return roundsOver; }

    // A saved state that the game refused to load: this machine's game cannot go on.
    bool Broken() const { return broken; }

    RollbackSession& Session() { return *session; }
    const RollbackSession& Session() const { return *session; }

private:
    // Whether a tick ended a round, and the hash of the state it left: kept by tick in a
    // ring deeper than any rollback, and written again when the tick is run again.
    struct RoundEnd {
        std::uint32_t tick = 0;  // the state after this many ticks
        bool ended = false;
        std::uint64_t hash = 0;
    };

    SessionHooks Hooks(std::function<void(int, std::span<const std::uint8_t>, bool)> send);
    void Advance(std::span<const PlayerInput> inputs, bool rerunning);
    void CollectRoundEnds();

    SimState& game;
    std::unique_ptr<RollbackSession> session;
    std::vector<RoundEnd> roundEnds;
    std::vector<HashLine> roundLines;  // of final ticks, not yet taken
    std::uint32_t looked = 0;      // final ticks whose round ends were taken
    std::uint32_t roundsOver = 0;  // round ends taken
    double credit = 0;             // ticks due by the time scale
    std::uint8_t carriedCommands = 0;
    bool broken = false;
};
