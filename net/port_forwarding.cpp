/*
 * Keeps a router port mapping for the object's lifetime: the worker thread opens it, publishes
 * each outcome in `state` under the mutex, waits on `wake` between renewals, and removes the
 * mapping once the destructor sets `stopping`.
 */
#include "net/port_forwarding.h"

#include <chrono>

#include "net/router_port.h"

PortForwarding::PortForwarding(std::uint16_t port) : worker([this, port] { Run(port); }) {}

PortForwarding::~PortForwarding() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

ForwardingState PortForwarding::State() const {
    std::lock_guard lock(mutex);
    return state;
}

void PortForwarding::Run(std::uint16_t port) {
    const auto router = RouterPort::Open(port);
    std::unique_lock lock(mutex);
    const auto settle = [&] {
        state = ForwardingState{true, router->Forwarded(), router->Line(), router->PublicIpv4()};
    };
    settle();
    while (!stopping && router->Forwarded()) {
        // A lasting mapping needs no renewal: it stays until it is removed.
        if (router->Lease() == 0) {
            wake.wait(lock, [this] { return stopping; });
            break;
        }
        // With a 600-second lease the mapping is renewed every 300 seconds; the wait returns true
        // at once when `stopping` is set.
        if (wake.wait_for(lock, std::chrono::seconds(router->Lease() / 2), [this] { return stopping; })) break;
        // The lock is released during the router request so that State() and the destructor never
        // wait on the router.
        lock.unlock();
        router->Renew();
        lock.lock();
        settle();
    }
    lock.unlock();
    router->Remove();
}
