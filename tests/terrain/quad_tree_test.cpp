#include "sim/level/level.h"
#include "view/world/terrain.h"

#include "tests/terrain/rescanning_quad_tree.h"
#include "tests/terrain/same_tree.h"
#include "tests/terrain/terrain_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

bool HasCornerAt(const Triangle& t, float x, float z) {
    for (const Vec3& c : t.corners)
        if (c.x == x && c.z == z) return true;
    return false;
}

bool Holds(const QuadNode* leaf, const Triangle& t) {
    for (int i = 0; i < leaf->triangleCount; ++i)
        if (std::memcmp(&leaf->triangles[i], &t, sizeof t) == 0) return true;
    return false;
}

TEST(QuadTree, TwentyTrianglesOrFewerMakeALeafRoot) {
    Level t;
    testterrain::Build(t, 4, 1, 1.0f, 1.0f, [](int c, int r) { return c * r; });
    ASSERT_EQ(t.triangles.size(), 18u);
    const QuadNode* root = t.quadRoot.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[0], nullptr);
    ASSERT_EQ(root->triangleCount, 18);
    EXPECT_EQ(std::memcmp(root->triangles, t.triangles.data(), sizeof(Triangle) * 18), 0);
    EXPECT_EQ(root->FindLeaf(Vec3(1e6f, 0, -1e6f)), root);
}

TEST(QuadTree, CentreLinesAndBorderCorners) {
    Level t;
    // 8 samples at scale 1: grid points at -4 .. 3, so column 4 lies on the centre x = 0.
    testterrain::Build(t, 8, 1, 1.0f, 1.0f, [](int c, int r) { return c + r; });
    const QuadNode* root = t.quadRoot.get();
    ASSERT_NE(root->children[0], nullptr);
    EXPECT_EQ(root->children[1]->centerX, 2.0f);
    EXPECT_EQ(root->children[1]->centerZ, 2.0f);
    EXPECT_EQ(root->children[2]->centerZ, -2.0f);
    // On a centre line a point goes to the low side: x = 0 to slot 0, z = 0 to slot 3.
    EXPECT_EQ(root->FindLeaf(Vec3(0, 0, 1)), root->children[0]->FindLeaf(Vec3(0, 0, 1)));
    EXPECT_EQ(root->FindLeaf(Vec3(1, 0, 0)), root->children[3]->FindLeaf(Vec3(1, 0, 0)));
    // A triangle with a corner on x = 0 is in the leaves on both sides of it.
    int checked = 0;
    for (std::size_t i = 0; i < t.triangles.size(); ++i) {
        const Triangle& tri = t.triangles[i];
        for (float z = -3.0f; z <= 3.0f; z += 1.0f) {
            if (!HasCornerAt(tri, 0.0f, z)) continue;
            EXPECT_TRUE(Holds(root->FindLeaf(Vec3(-0.01f, 0, z + 0.01f)), tri)) << i;
            EXPECT_TRUE(Holds(root->FindLeaf(Vec3(0.01f, 0, z + 0.01f)), tri)) << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST(QuadTree, SameTreeAsTheRescanningBuild) {
    std::mt19937 random(11);
    for (int steps : {1, 3}) {
        Level t;
        testterrain::Build(t, 65, steps, 1.7f, 0.9f, [&](int, int) { return int(random() % 256); });
        QuadNode* expected = testterrain::RescanTree(t);
        ExpectSameTree(*t.quadRoot, *expected);
        delete expected;
    }
}

TEST(QuadTree, DegenerateTerrainEndsTheDivision) {
    // At scale 0 every corner is the same point: the root square can't be halved.
    Level t;
    testterrain::Build(t, 9, 1, 0.0f, 1.0f, [](int, int) { return 0; });
    EXPECT_EQ(t.quadRoot->children[0], nullptr);
    EXPECT_EQ(t.quadRoot->triangleCount, 128);
    EXPECT_EQ(t.HeightAt(Vec3(3, 0, 3)), 0.0f);
}

TEST(HeightQueries, SampleUnderThePointAndTheEdges) {
    Level t;
    // 8 samples, scale 2: column c spans x from -8 + 2c; sample (c, r) = c + 8 r.
    testterrain::Build(t, 8, 1, 2.0f, 0.5f, [](int c, int r) { return c + 8 * r; });
    struct Case {
        float x, z;
        int c, r;
    };
    const Case cases[] = {
        {-8.0f, -8.0f, 0, 0},           // the first grid column and row
        {-8.0f + 0.2f, -8.0f, 0, 0},    // a tenth of a scale further in
        {-8.0f + 6.1f, -8.0f + 11.9f, 3, 5},
        {7.9f, 7.9f, 7, 7},
        {-100.0f, 3.0f, 0, 5},          // outside: the nearest edge sample
        {100.0f, -100.0f, 7, 0},
        {0.0f, 1e30f, 4, 7},
        {std::nanf(""), 0.0f, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(t.HeightAt(Vec3(c.x, 50, c.z)), float(c.c + 8 * c.r) * 0.5f);
    }
}

TEST(HeightQueries, TouchingTheGround) {
    Level t;
    testterrain::Build(t, 8, 1, 2.0f, 0.5f, [](int c, int r) { return c + 8 * r; });
    const float ground = t.HeightAt(Vec3(-1.9f, 0, -1.9f));  // sample (3, 3): 13.5
    ASSERT_EQ(ground, 13.5f);
    EXPECT_FALSE(t.TouchesGround(Vec3(-1.9f, ground + 2.0f, -1.9f), 2.0f));  // equality
    EXPECT_TRUE(t.TouchesGround(Vec3(-1.9f, ground + 1.5f, -1.9f), 2.0f));
    EXPECT_FALSE(t.TouchesGround(Vec3(-1.9f, ground + 2.5f, -1.9f), 2.0f));
    EXPECT_TRUE(t.TouchesGround(Vec3(500.0f, 0.0f, 500.0f), 1.0f));  // edge sample 31.5

    Terrain none;
    for (const Level* level : {&NoLevel, static_cast<const Level*>(&none.level)}) {
        EXPECT_EQ(level->HeightAt(Vec3(0, 0, 0)), 0.0f);
        EXPECT_FALSE(level->TouchesGround(Vec3(0, -10, 0), 1.0f));
        EXPECT_EQ(level->quadRoot, nullptr);
    }
    EXPECT_TRUE(none.Draw());
}

}  // namespace
