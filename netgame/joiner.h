#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "netgame/net_game.h"
#include "platform/clock.h"

struct RoundRules;

// The joiner's side of a network game: its one connection to the host (HostState), the
// gathering and the start as the host tells them, a start from the state of a game under
// way, and the game played on alone when the host has gone.
class Joiner final : public NetGame {
public:
    Joiner(const NetGameConfig&, NetOutput, SimState& state, const Level& level);

    void Pass() override;
    bool StartNow() override { return false; }
    int PeerOf(int person) const override;

    HostState State() const { return host; }

private:
    // What a joiner coming late has been sent of its start so far.
    struct Arriving {
        LateStartMsg start;
        std::vector<std::uint8_t> packed;
    };

    void Take(const LinkEvent&) override;
    std::string GatheringStatus() const override;
    void CloseAll(CloseReason reason) override;

    void Enter(HostState);  // every change of the connection to the host
    void Connected(int peer);
    void Receive(int peer, std::span<const std::uint8_t>);
    void Gathering(const NetMessage&);
    void BeginLate();
    void TakePeople(const PeopleMsg&);
    void Disconnected(int peer, CloseReason);
    void HostGone(const char* why);
    void GoLocal(const RoundRules& rules);

    HostState host = HostState::Connecting;
    int hostPeer = -1;  // the connection to the host
    std::optional<Arriving> arriving;
    std::optional<std::uint32_t> joinedAt;  // the first pass's clock
};
