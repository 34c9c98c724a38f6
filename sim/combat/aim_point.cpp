#include "sim/combat/aim_point.h"

#include <cmath>

// The view is the one the frame sets: a 90-degree perspective over a 4:3 picture, seen
// through the camera's look-at basis. Under that projection the pointer's point
// (cx / 290, cy / 390, -1) in eye space projects to window coordinates that, taken back at
// depth 1, lie on the same ray through the eye where it meets the far plane: Far times the
// point. The aim is worked out on that ray directly, in double precision, with nothing but
// arithmetic and square roots, so every machine finds the same point.
namespace {
constexpr double Far = 10000.0;

struct Direction {
    double x, y, z;
};

Direction Cross(const Direction& a, const Direction& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Scales d to unit length; false when it has none (zero, or not a number).
bool Normalize(Direction& d) {
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(len > 0.0) || !std::isfinite(len)) return false;
    d = {d.x / len, d.y / len, d.z / len};
    return true;
}
}  // namespace

Vec3 AimPoint(const Camera& camera, std::int32_t cursorX, std::int32_t cursorY) {
    Direction forward{double(camera.target.x) - camera.eye.x, double(camera.target.y) - camera.eye.y,
                      double(camera.target.z) - camera.eye.z};
    // A view with no direction (the eye on its target, or looking along its up) aims at
    // the target.
    if (!Normalize(forward)) return camera.target;
    Direction side = Cross(forward, Direction{camera.up.x, camera.up.y, camera.up.z});
    if (!Normalize(side)) return camera.target;
    const Direction up = Cross(side, forward);
    const double x = static_cast<double>(cursorX / 290.0f) * Far;
    const double y = static_cast<double>(cursorY / 390.0f) * Far;
    return Vec3(static_cast<float>(camera.eye.x + side.x * x + up.x * y + forward.x * Far),
                static_cast<float>(camera.eye.y + side.y * x + up.y * y + forward.y * Far),
                static_cast<float>(camera.eye.z + side.z * x + up.z * y + forward.z * Far));
}
