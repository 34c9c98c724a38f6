#include "view/world/terrain.h"

#include "tests/terrain/terrain_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Without an OpenGL context the entry points are null: the mesh stays in client arrays.

TEST(TerrainMesh, GridOf257SamplesAtSteps4) {
    Terrain t;
    t.level.elevation = testterrain::Elevation(257, [](int c, int r) { return (c + r) % 200; });
    t.level.heightScale = 1.0f;
    // The overrides replace scale, steps and area size.
    ASSERT_TRUE(t.BuildMesh(2.0f, 4, 257));
    EXPECT_EQ(t.level.scale, 2.0f);
    EXPECT_EQ(t.level.steps, 4);
    EXPECT_EQ(t.vertexCount, 8192);
    EXPECT_EQ(t.level.triangles.size(), 8192u);
    EXPECT_EQ(t.inBuffers, 0);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Triangle& triangle : t.level.triangles) {
        for (const Vec3& c : triangle.corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
        }
    }
    EXPECT_EQ(minX, -128.5f * 2);
    EXPECT_EQ(maxX, 127.5f * 2);
    EXPECT_EQ(minZ, -128.5f * 2);
    EXPECT_EQ(maxZ, 127.5f * 2);
}

TEST(TerrainMesh, FlatCellNormalIsUpAndUnnormalised) {
    Terrain t;
    testterrain::BuildMesh(t, 17, 4, 3.0f, 2.0f, [](int, int) { return 10; });
    ASSERT_EQ(t.vertexCount, 32);
    for (int v = 0; v < t.vertexCount; ++v) {
        EXPECT_EQ(t.normals[v].x, 0.0f);
        EXPECT_EQ(t.normals[v].y, 4.0f * 4.0f * 3.0f * 3.0f);
        EXPECT_EQ(t.normals[v].z, 0.0f);
        EXPECT_EQ(t.positions[v].y, 20.0f);
    }
}

TEST(TerrainMesh, StripOrderCoordinatesAndTrianglesAtSteps1) {
    Terrain t;
    // Sample (c, r) = c + 10 r: row r of the image is the grid row at z index r.
    testterrain::BuildMesh(t, 5, 1, 1.0f, 1.0f, [](int c, int r) { return c + 10 * r; });
    ASSERT_EQ(t.vertexCount, 2 * 4 * 4);
    auto grid = [](int c, int r) { return Vec3(-2.5f + c, float(c + 10 * r), -2.5f + r); };
    auto same = [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // Column 0 runs up in (A, B) pairs, then the strip goes on into column 1.
    EXPECT_TRUE(same(t.positions[0], grid(1, 0)));
    EXPECT_TRUE(same(t.positions[1], grid(0, 0)));
    EXPECT_TRUE(same(t.positions[2], grid(1, 1)));
    EXPECT_TRUE(same(t.positions[7], grid(0, 3)));
    EXPECT_TRUE(same(t.positions[8], grid(2, 0)));
    EXPECT_EQ(t.groundTexCoords[2].s, 0.25f);
    EXPECT_EQ(t.groundTexCoords[2].t, 0.75f);
    EXPECT_EQ(t.groundTexCoords[1].s, 0.0f);
    EXPECT_EQ(t.detailTexCoords[2].s, 4.0f);
    EXPECT_EQ(t.detailTexCoords[2].t, 12.0f);
    // Cell (0, 0): triangles (A, B, E) and (E, B, D).
    const Vec3 a = grid(1, 0), b = grid(0, 0), d = grid(0, 1), e = grid(1, 1);
    const Triangle* tri = t.level.triangles.data();
    EXPECT_TRUE(same(tri[0].corners[0], a) && same(tri[0].corners[1], b) && same(tri[0].corners[2], e));
    EXPECT_TRUE(same(tri[1].corners[0], e) && same(tri[1].corners[1], b) && same(tri[1].corners[2], d));
    const Vec3 n = Cross(a - d, b - a);
    EXPECT_TRUE(same(t.normals[0], n) && same(t.normals[1], n));
}

TEST(TerrainMesh, RebuildAndReleaseFreeTheArrays) {
    Terrain t;
    testterrain::BuildMesh(t, 9, 1, 1.0f, 1.0f, [](int c, int) { return c; });
    ASSERT_TRUE(t.BuildMesh(0, 2, 0));
    EXPECT_EQ(t.vertexCount, 32);
    EXPECT_EQ(t.level.quadRoot, nullptr);  // the tree of the old mesh went with it
    t.level.BuildQuadTree();
    EXPECT_TRUE(t.Release());
    EXPECT_EQ(t.positions, nullptr);
    EXPECT_TRUE(t.level.triangles.empty());
    EXPECT_EQ(t.level.quadRoot, nullptr);
    EXPECT_EQ(t.vertexCount, 0);
    EXPECT_TRUE(t.Draw());
}

}  // namespace
