#pragma once

// The game's UDP port forwarded by the router for as long as this object lives: opened,
// renewed at half its lease and removed at the end, on a thread of its own so that the game
// never waits on the router.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct ForwardingState {
    bool settled = false;     // the router has answered, or failed to
    bool forwarded = false;
    std::string line;         // what happened, for the screen and standard error
    std::optional<std::uint32_t> publicIpv4;
};

class PortForwarding {
public:
    explicit PortForwarding(std::uint16_t port);
    // Removes the mapping; waits for a request under way (a few seconds at most).
    ~PortForwarding();
    PortForwarding(const PortForwarding&) = delete;
    PortForwarding& operator=(const PortForwarding&) = delete;

    ForwardingState State() const;

private:
    void Run(std::uint16_t port);

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    ForwardingState state;
    std::thread worker;
};
