/*
 * Folds the terrain's level numbers, its elevation image and its collision triangles, field by
 * field as raw bytes, into one streaming XXH3 state and returns the 64-bit digest. The order of
 * the Add calls is part of the hash, so reordering them changes every hash. A state that cannot be
 * created gives 0.
 */
#include <xxhash.h>

#include "platform/image_file.h"
#include "terrain/terrain.h"

namespace {
template <typename T>
void Add(XXH3_state_t* state, const T& value) {
    XXH3_64bits_update(state, &value, sizeof value);
}
}  // namespace

std::uint64_t Terrain::SimulationHash() const {
    XXH3_state_t* state = XXH3_createState();
    if (!state) return 0;
    XXH3_64bits_reset(state);
    Add(state, radius);
    Add(state, maxHeight);
    Add(state, minHeight);
    Add(state, scale);
    Add(state, heightScale);
    Add(state, steps);
    Add(state, areaSize);
    const bool hasElevation = elevation && elevation->data;
    // The flag goes in before any image field, so a missing image hashes differently from a
    // present one; with no image, its size, depth and samples are skipped.
    Add(state, hasElevation);
    if (hasElevation) {
        Add(state, elevation->width);
        Add(state, elevation->height);
        Add(state, elevation->bitsPerPixel);
        XXH3_64bits_update(state, elevation->data, elevation->dataSize);
    }
    Add(state, triangleCount);
    if (triangles) XXH3_64bits_update(state, triangles, sizeof(Triangle) * std::size_t(triangleCount));
    Add(state, quadRoot != nullptr);
    const std::uint64_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return hash;
}
