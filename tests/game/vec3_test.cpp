/*
 * Tests the vector helpers the simulation relies on. Zero-length normalisation yields NaN rather
 * than a guarded value, the cross product is right-handed, and AngleBetween ignores length. There
 * are two swept tests: sphere against sphere over one step, and a moving sphere against a single
 * triangle.
 */
#include "sim/vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Neither the in-place nor the returning form guards against zero length, so every component comes
// out NaN and a caller must check the length first.
TEST(Vec3, NormalizeOfZeroGivesNonNumbers) {
    Vec3 v;
    Normalize(v);
    EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z));
    EXPECT_TRUE(std::isnan(Normalized(Vec3()).x));
}

TEST(Vec3, CrossFollowsRightHandRule) {
    const Vec3 c = Cross(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 1.0f);
    // The second vector has length 2, so this also shows AngleBetween does not need unit vectors:
    // the answer is still pi/2.
    EXPECT_FLOAT_EQ(AngleBetween(Vec3(1, 0, 0), Vec3(0, 0, 2)), std::numbers::pi_v<float> / 2);
}

TEST(SpheresTouchAfterStep, Cases) {
    struct Case { Vec3 p1, v1; float r1; Vec3 p2, v2; float r2; bool touch; };
    // Each sphere's step is tested against the other sphere's unmoved position. In the last case
    // the spheres end at 2 and 4, a distance of 2 that equals r1 + r2, but alone each step leaves
    // a distance of 4.
    const Case cases[] = {
        {{0, 0, 0}, {}, 1, {2, 0, 0}, {}, 1, true},        // exactly touching counts
        {{0, 0, 0}, {}, 1, {2.01f, 0, 0}, {}, 1, false},
        {{0, 0, 0}, {3, 0, 0}, 1, {5, 0, 0}, {}, 1, true},  // first sphere's step reaches
        {{0, 0, 0}, {}, 1, {5, 0, 0}, {-3, 0, 0}, 1, true}, // second sphere's step reaches
        // Both steps together would meet, but neither alone does.
        {{0, 0, 0}, {2, 0, 0}, 1, {6, 0, 0}, {-2, 0, 0}, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpheresTouchAfterStep(c.p1, c.v1, c.r1, c.p2, c.v2, c.r2), c.touch)
            << c.p2.x << " " << c.v1.x << " " << c.v2.x;
}

// A triangle in the plane y = 0 whose normal N = (T1 - T2) x (T1 - T0) points up.
static const Vec3 kFloor[3] = {{-10, 0, -10}, {0, 0, 10}, {10, 0, -10}};

TEST(SphereStepHitsTriangle, Cases) {
    // The winding is checked first, so a failure below cannot come from a normal facing down.
    ASSERT_GT(Cross(kFloor[1] - kFloor[2], kFloor[1] - kFloor[0]).y, 0.0f);
    struct Case { const char* name; Vec3 p, v; float r; bool hit; };
    // A centre exactly at r is not a hit while 0.999 is. A centre 500 below with a step of 1 still
    // hits, so the step length does not cap the test. Only motion toward the plane counts, and a
    // landing point on an edge counts as inside.
    const Case cases[] = {
        {"falling onto the middle", {0, 0.5f, 0}, {0, -1, 0}, 1, true},
        {"centre exactly at distance r", {0, 1, 0}, {0, -1, 0}, 1, false},
        {"centre just inside r", {0, 0.999f, 0}, {0, -1, 0}, 1, true},
        {"moving parallel while overlapping", {0, 0.5f, 0}, {1, 0, 0}, 1, false},
        {"moving away from the plane", {0, 0.5f, 0}, {0, 1, 0}, 1, false},
        {"far below, moving up", {0, -500, 0}, {0, 1, 0}, 1, true},
        {"ray lands outside the triangle", {30, 0.5f, 0}, {0, -1, 0}, 1, false},
        {"ray lands on an edge", {0, 0.5f, -10}, {0, -1, 0}, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SphereStepHitsTriangle(c.p, c.v, c.r, kFloor), c.hit) << c.name;
}
