/*
 * Folds the level fields that shape the simulation into one 64-bit XXH3 digest, fed in a fixed
 * order through a streaming state; the quad tree counts only by whether it exists.
 */
#include <xxhash.h>

#include "sim/level/level.h"

namespace {
template <typename T>
void Add(XXH3_state_t* state, const T& value) {
    XXH3_64bits_update(state, &value, sizeof value);
}
}  // namespace

std::uint64_t Level::SimulationHash() const {
    XXH3_state_t* state = XXH3_createState();
    // If the state cannot be allocated, nothing is hashed and the result is 0.
    if (!state) return 0;
    XXH3_64bits_reset(state);
    Add(state, radius);
    Add(state, maxHeight);
    Add(state, minHeight);
    Add(state, scale);
    Add(state, heightScale);
    Add(state, steps);
    Add(state, areaSize);
    const bool hasElevation = !elevation.samples.empty();
    // The flag keeps the two cases apart in the stream: without samples, no width, height or
    // sample bytes follow.
    Add(state, hasElevation);
    if (hasElevation) {
        Add(state, elevation.width);
        Add(state, elevation.height);
        XXH3_64bits_update(state, elevation.samples.data(), elevation.samples.size());
    }
    Add(state, static_cast<std::int32_t>(triangles.size()));
    if (!triangles.empty()) XXH3_64bits_update(state, triangles.data(), sizeof(Triangle) * triangles.size());
    Add(state, quadRoot != nullptr);
    const std::uint64_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return hash;
}
