#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "netgame/net_game.h"

// A connection that has not said hello within this long is closed.
inline constexpr std::uint32_t HelloWaitMs = 5000;
// A person whose records the game has waited for this long, while their link is up, is
// dropped ("NAME stopped sending").
inline constexpr std::uint32_t StoppedSendingWaitMs = 5000;
// Connections one address may hold at once; one more is refused. This machine's own
// (loopback) connections are not counted.
inline constexpr int MostConnectionsPerAddress = 4;
inline constexpr const char* TooManyConnectionsText = "Too many connections from this address";

// The host's side of a network game (NetRole::Host, or DedicatedHost without a person of
// its own): its connections to the joiners, each in a state of its own (JoinerState), the
// people gathering, the start, and the people who come and go while the game runs. A
// joiner leaves the game through one place (Drop): when they quit or go silent, and when
// the host drops them for a game that disagrees with its own or for input that stopped
// coming. Its clock is TimeMs.
class Host final : public NetGame {
public:
    Host(const NetGameConfig&, NetOutput, SimState& state, const Level& level);

    void Pass() override;
    bool StartNow() override;
    int PeerOf(int person) const override;

    // The connection to the machine on `peer` (Gone when it has none).
    JoinerState StateOf(int peer) const;

private:
    struct Connection {
        int peer = -1;
        JoinerState state = JoinerState::Connected;
        int person = -1;  // -1 until its hello is taken
        int bad = 0;      // packets it sent that were no message of this phase
        LanAddress from;
        std::optional<std::uint32_t> unheardSince;  // TimeMs of the first pass that saw it without a hello
        std::optional<std::uint32_t> waitedSince;   // TimeMs of the first pass of the game's wait for its person
    };

    void Take(const LinkEvent&) override;
    std::string GatheringStatus() const override;
    void CloseAll(CloseReason reason) override;
    void DropDisagreeing() override;

    void Connected(const LinkEvent&);
    Connection* Find(int peer);
    void Enter(Connection&, JoinerState);  // every change of a joiner's state
    void Refuse(int peer, CloseReason, const char* text);
    void Receive(Connection&, std::span<const std::uint8_t>);
    void TakeHello(Connection&, const HelloMsg&);
    void TakeLateJoiner(Connection&, const std::string& name);
    void Start();
    void SendPeople(const std::string& said);
    void Disconnected(int peer);
    void Drop(int peer, const std::string& why);

    const int ownPerson;                      // the host's own person, 0; -1 on a dedicated host
    std::vector<Connection> joiners;          // in the order they came
    std::vector<std::uint8_t> settingsBytes;  // the start settings, as sent
};
