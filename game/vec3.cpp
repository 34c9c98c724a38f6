/*
 * Vector arithmetic, plus two tests of a sphere's step: one against another moving sphere, one
 * against a triangle by where the step crosses its plane.
 */
#include "game/vec3.h"

#include <cmath>

#include "game/sim_math.h"

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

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

// Only two end states are tried, each sphere moved alone with the other at rest; with radii 1 and
// 1, p1 at the origin stepping (3,0,0) and p2 at (5,0,0), the gap is 2, equal to the reach, so
// true.
bool SpheresTouchAfterStep(const Vec3& p1, const Vec3& v1, float r1,
                           const Vec3& p2, const Vec3& v2, float r2) {
    const float reach = r1 + r2;
    if (Length((p1 + v1) - p2) <= reach) return true;
    return Length(p1 - (p2 + v2)) <= reach;
}

bool SphereStepHitsTriangle(const Vec3& p, const Vec3& v, float r, const Vec3* t) {
    // A point inside the triangle sees its corners at angles summing to 2 pi; about 90 %
    // of that is accepted so that hits just outside an edge still count.
    constexpr double kInsideAngleSum = 5.654866933822632;

    const Vec3 n = Cross(t[1] - t[2], t[1] - t[0]);
    const float d = -Dot(n, t[0]);
    // Signed, so a centre behind the plane passes; a zero-area triangle gives NaN, which fails the
    // test below.
    const float distance = Dot(n, p - t[0]) / Length(n);
    if (!(distance < r)) return false;
    const float c = Dot(n, v);
    if (c == 0.0f) return false;
    // Dot(n, x) + d is zero on the plane, so p + v * s lies on it; s = 1 is where this step ends.
    const float s = -(Dot(n, p) + d) / c;
    if (s < 0.0f) return false;
    const Vec3 h = p + v * s;
    float sum = AngleBetween(h - t[0], h - t[1]) + AngleBetween(h - t[1], h - t[2]);
    sum += AngleBetween(h - t[2], h - t[0]);
    return sum >= kInsideAngleSum;
}
