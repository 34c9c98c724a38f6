#pragma once

#include <cstdint>

// One number for the simulation's code: the same for every build from the same sources of
// the simulation library, whatever the project's version, and different when one of them
// changes.
// Replays and peers of another build are refused with it. Computed at build time
// (replay/build_id.cmake).
std::uint64_t SimulationBuildId();
