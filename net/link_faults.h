#pragma once

// The faults of an imperfect link, drawn from a seed so that a run can be repeated: used by
// the UDP relay in tools/relay and by the in-process link of the tests.

#include <array>
#include <cstdint>

struct LinkFaults {
    double delayMs = 0;     // one way
    double jitterMs = 0;    // each datagram's delay is moved by up to this much either way
    double loss = 0;        // the fraction of datagrams lost
    double duplicate = 0;   // the fraction sent twice
    double reorder = 0;     // the fraction held back 5 to 25 ms, behind later ones
    std::uint64_t seed = 1;
};

// Decides the fate of each datagram sent over one direction of a link.
class FaultSchedule {
public:
    explicit FaultSchedule(const LinkFaults&);
    // The times at which a datagram sent at `nowMs` arrives: none when it is lost, two when
    // it is duplicated. Returns how many.
    int Schedule(double nowMs, std::array<double, 2>& arrivals);

private:
    double Uniform();  // [0, 1)
    double Arrival(double nowMs);

    LinkFaults faults;
    std::uint64_t state;
};
