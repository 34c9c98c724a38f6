#include "sim/vec3.h"

#include <cmath>

#include "sim/sim_math.h"

Vec3 Normalized(const Vec3& a) { return a / Length(a); }

Vec3& Normalize(Vec3& a) {
    const float len = Length(a);
    a.x /= len;
    a.y /= len;
    a.z /= len;
    return a;
}

float AngleBetween(const Vec3& a, const Vec3& b) {
    return SimAcos(Dot(a, b) / (Length(b) * Length(a)));
}

namespace {
// Length(d) <= reach, with most far pairs settled without the square root. The answer is
// the same bit for bit: the rounded root of a component's rounded square is the component
// itself, and adding further squares never lowers the rounded sum, so a component beyond
// reach puts the length beyond it too.
bool WithinReach(const Vec3& d, float reach) {
    if (std::fabs(d.x) > reach || std::fabs(d.y) > reach || std::fabs(d.z) > reach) return false;
    return Length(d) <= reach;
}
}  // namespace

bool SpheresTouchAfterStep(const Vec3& p1, const Vec3& v1, float r1,
                           const Vec3& p2, const Vec3& v2, float r2) {
    const float reach = r1 + r2;
    if (WithinReach((p1 + v1) - p2, reach)) return true;
    return WithinReach(p1 - (p2 + v2), reach);
}

bool SphereStepHitsTriangle(const Vec3& p, const Vec3& v, float r, const Vec3* t) {
    // A point inside the triangle sees its corners at angles summing to 2 pi; about 90 %
    // of that is accepted so that hits just outside an edge still count.
    constexpr double kInsideAngleSum = 5.654866933822632;

    const Vec3 n = Cross(t[1] - t[2], t[1] - t[0]);
    const float d = -Dot(n, t[0]);
    const float distance = Dot(n, p - t[0]) / Length(n);
    if (!(distance < r)) return false;
    const float c = Dot(n, v);
    if (c == 0.0f) return false;
    const float s = -(Dot(n, p) + d) / c;
    if (s < 0.0f) return false;
    const Vec3 h = p + v * s;
    float sum = AngleBetween(h - t[0], h - t[1]) + AngleBetween(h - t[1], h - t[2]);
    sum += AngleBetween(h - t[2], h - t[0]);
    return sum >= kInsideAngleSum;
}
