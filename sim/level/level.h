#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/vec3.h"

// One collision triangle of the terrain: three corners.
struct Triangle {
    Vec3 corners[3];
};

// A node of the point quadtree over the terrain's collision triangles. An inner node has
// all four children and no triangles; a leaf has no children and its own copy of every
// triangle with a corner in its square.
struct QuadNode {
    float centerX = 0.0f;
    float centerZ = 0.0f;
    // 0 = low x, high z; 1 = high x, high z; 2 = low x, low z; 3 = high x, low z.
    QuadNode* children[4] = {};
    Triangle* triangles = nullptr;
    std::int32_t triangleCount = 0;

    QuadNode() = default;
    QuadNode(float cx, float cz) : centerX(cx), centerZ(cz) {}
    QuadNode(const QuadNode&) = delete;
    QuadNode& operator=(const QuadNode&) = delete;
    ~QuadNode();

    // The leaf whose square holds p (x and z). A point on a centre line goes to the low
    // side; a point outside the root square ends in a border leaf.
    const QuadNode* FindLeaf(const Vec3& p) const;

    // Builds this node over the square minX..maxX, minZ..maxZ from the triangles of
    // `list` that have a corner in it (bounds included): a leaf when at most
    // maxTriangles of them do, else four children over the quarters, each given only
    // this node's touching triangles.
    void Build(float minX, float maxZ, float maxX, float minZ, std::int32_t maxTriangles,
               const Triangle* list, std::int32_t count);
};

// The terrain's heights: 8-bit samples, rows as long as the grid is wide, as decoded from
// the level's elevation image.
struct Heights {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> samples;
};

// What the simulation knows of the level: its numbers, the elevation samples, the
// collision triangles and their quadtree. It is read by every game played on it and never
// changed by one, so machines in one process can share it; it is not part of a game's
// saved state (both sides load the same level).
//
// A level that was never built (none loaded, or a failed load) has no triangles and no
// quadtree: quadRoot is null (callers skip the triangle tests), HeightAt answers 0 and
// TouchesGround false.
struct Level {
    float radius = 0.0f;
    float maxHeight = 0.0f;
    float minHeight = 0.0f;
    float scale = 0.0f;
    float heightScale = 0.0f;
    std::int32_t steps = 0;
    std::int32_t areaSize = 0;
    Heights elevation;
    std::vector<Triangle> triangles;
    std::unique_ptr<QuadNode> quadRoot;

    // Builds the collision triangles, two per grid cell, from the elevation samples. False
    // when the samples can't carry the grid (smaller than areaSize), steps/areaSize are not
    // positive or the grid is too large.
    bool BuildCollisionTriangles();
    bool BuildQuadTree();
    // Frees the collision triangles and the quadtree.
    void Release();

    // A hash of everything of the level that the simulation reads: its numbers, the
    // elevation samples and the collision triangles. A recording and its replay, or two
    // machines of one game, play over the same world when it agrees; a windowed and a
    // headless load of the same files give the same hash.
    std::uint64_t SimulationHash() const;

    // Ground height under p: the elevation sample at or below p in x and z, without
    // interpolation; points outside the terrain read the nearest edge sample.
    float HeightAt(const Vec3& p) const;
    // Whether a sphere at p reaches below the ground (exact contact is not touching).
    bool TouchesGround(const Vec3& p, float radius) const;
    // Whether the elevation samples cover the grid.
    bool ElevationFits() const;

private:
    bool SampleAt(const Vec3& p, float& height) const;
};

// The level of a game that has been given none: every query answers as for a level never
// built.
extern const Level NoLevel;
