#pragma once

#include <cmath>

// The one vector type of the game: positions, velocities, directions, colours and
// triangle corners. Single precision throughout, with no epsilons and no guards against
// division by zero: callers that need a guard add it themselves.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vec3 operator+(const Vec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    Vec3 operator-(const Vec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    Vec3 operator*(float s) const { return {s * x, s * y, s * z}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }

    Vec3& operator+=(const Vec3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vec3& operator-=(const Vec3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
};

// Inline: the collision tests call these thousands of times a tick.
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// a / Length(a); a zero vector gives non-numbers.
Vec3 Normalized(const Vec3& a);
// Divides a by its length in place and returns it; no zero test.
Vec3& Normalize(Vec3& a);
// Angle in radians, 0 to pi. The cosine is not clamped, so rounding past 1 gives a non-number.
float AngleBetween(const Vec3& a, const Vec3& b);

// Whether either sphere, after its own step, touches the other where it stands now.
bool SpheresTouchAfterStep(const Vec3& p1, const Vec3& v1, float r1,
                           const Vec3& p2, const Vec3& v2, float r2);
// Whether a sphere at p moving along v (the whole ray, not just one step) meets the
// triangle t[0..2]; the inside test admits points just outside an edge.
bool SphereStepHitsTriangle(const Vec3& p, const Vec3& v, float r, const Vec3* t);
