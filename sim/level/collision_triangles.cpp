#include "sim/level/level.h"

const Level NoLevel;

namespace {
// The most collision triangles (and strip vertices) a level may ask for: a 2049 x 2049
// grid at steps 1. Larger grids are refused instead of allocated.
constexpr std::int64_t kMaxTriangles = std::int64_t(1) << 23;
}  // namespace

bool Level::ElevationFits() const {
    return areaSize > 0 && elevation.width >= areaSize && elevation.height >= areaSize &&
           elevation.samples.size() >= std::size_t(elevation.width) * std::size_t(elevation.height);
}

// Grid point (c, r) stands at (c, r) samples from the terrain's corner at -areaSize x scale
// / 2 in x and z, at the height of its sample. Columns run along x, rows along z; each
// cell, from its column's first row up, gives the triangles (A, B, E) and (E, B, D), with
// A = (i + k, j), B = (i, j), D = (i, j + k), E = (i + k, j + k). The strip of the mesh is
// read back from these triangles, so that what is drawn and what is hit are one grid.
bool Level::BuildCollisionTriangles() {
    triangles.clear();
    if (!ElevationFits() || steps <= 0) return false;

    const std::int64_t n = areaSize, k = steps, m = (n - 1) / k;
    if (2 * m * m > kMaxTriangles) return false;
    triangles.resize(std::size_t(2 * m * m));

    const float s = scale, h = heightScale, origin = -float(n) * s / 2.0f;
    const std::uint8_t* samples = elevation.samples.data();
    const std::int64_t rowLength = elevation.width;
    auto point = [&](std::int64_t c, std::int64_t r) {
        return Vec3(origin + float(c) * s, float(samples[r * rowLength + c]) * h, origin + float(r) * s);
    };
    std::size_t t = 0;
    for (std::int64_t i = 0; i < n - k; i += k) {
        for (std::int64_t j = 0; j < n - k; j += k) {
            const Vec3 a = point(i + k, j), b = point(i, j), d = point(i, j + k), e = point(i + k, j + k);
            triangles[t++] = {{a, b, e}};
            triangles[t++] = {{e, b, d}};
        }
    }
    return true;
}

void Level::Release() {
    triangles.clear();
    triangles.shrink_to_fit();
    quadRoot.reset();
}
