/*
 * Builds a reference quadtree by filtering the whole triangle list afresh at each node, for
 * comparison node by node with the level's quadRoot. RescanTree starts the recursion over the
 * level's square area with at most 20 triangles per leaf.
 */
#pragma once

// The quadtree built the plain way, every node scanning the whole triangle list: the
// yardstick the terrain's own build must match exactly.

#include "sim/level/level.h"

#include <algorithm>
#include <iterator>

namespace testterrain {

// Bounds are passed as minX, maxZ, maxX, minZ. A triangle belongs to a node if any corner lies
// inside the square or on its edges, so a triangle on a shared border lands in both neighbours.
// Slots 0 to 3 hold low x/high z, high x/high z, low x/low z and high x/low z.
inline void RescanBuild(QuadNode& node, float minX, float maxZ, float maxX, float minZ, int most,
                        const Triangle* list, int count) {
    auto touches = [&](const Triangle& t) {
        return std::any_of(std::begin(t.corners), std::end(t.corners), [&](const Vec3& c) {
            return minX <= c.x && c.x <= maxX && minZ <= c.z && c.z <= maxZ;
        });
    };
    const int found = static_cast<int>(std::count_if(list, list + count, touches));
    if (found <= most) {
        node.triangles = new Triangle[found];
        std::copy_if(list, list + count, node.triangles, touches);
        node.triangleCount = found;
        return;
    }
    const float midX = minX + (maxX - minX) / 2, midZ = maxZ + (minZ - maxZ) / 2;
    const float w = maxX - minX, d = minZ - maxZ;
    // Child centres sit at the quarter points. For a root of half-width 4, slot 1 centres at x =
    // -4 + 8 x 0.75 = 2 and z = 4 - 8 x 0.25 = 2.
    node.children[0] = new QuadNode(minX + w * 0.25f, maxZ + d * 0.25f);
    node.children[1] = new QuadNode(minX + w * 0.75f, maxZ + d * 0.25f);
    node.children[2] = new QuadNode(minX + w * 0.25f, maxZ + d * 0.75f);
    node.children[3] = new QuadNode(minX + w * 0.75f, maxZ + d * 0.75f);
    RescanBuild(*node.children[0], minX, maxZ, midX, midZ, most, list, count);
    RescanBuild(*node.children[1], midX, maxZ, maxX, midZ, most, list, count);
    RescanBuild(*node.children[2], minX, midZ, midX, minZ, most, list, count);
    RescanBuild(*node.children[3], midX, midZ, maxX, minZ, most, list, count);
}

// The caller owns the returned tree and deletes it.
inline QuadNode* RescanTree(const Level& t) {
    const float half = float(t.areaSize) * t.scale / 2;
    auto* root = new QuadNode(0.0f, 0.0f);
    RescanBuild(*root, -half, half, half, -half, 20, t.triangles.data(), static_cast<int>(t.triangles.size()));
    return root;
}

}  // namespace testterrain
