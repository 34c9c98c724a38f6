#include "sim/level/level.h"

#include <cstdint>

// The elevation sample at or below p in x and z. Points outside the terrain read the
// nearest edge sample. False when no terrain was built.
bool Level::SampleAt(const Vec3& p, float& height) const {
    if (!quadRoot || !ElevationFits()) return false;
    const float last = float(areaSize - 1);
    auto index = [&](float v) {
        const float f = v / scale + float(areaSize) * 0.5f;
        if (!(f > 0.0f)) return std::int64_t(0);  // also a non-number
        return f >= last ? std::int64_t(areaSize - 1) : static_cast<std::int64_t>(f);
    };
    const std::int64_t ix = index(p.x), iz = index(p.z);
    // Rows are as long as the image is wide, as in the mesh built from it.
    height = float(elevation.samples[std::size_t(iz * elevation.width + ix)]) * heightScale;
    return true;
}

float Level::HeightAt(const Vec3& p) const {
    float height = 0.0f;
    SampleAt(p, height);
    return height;
}

bool Level::TouchesGround(const Vec3& p, float radius) const {
    float ground = 0.0f;
    return SampleAt(p, ground) && ground > p.y - radius;
}
