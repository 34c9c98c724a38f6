#include "sim/level/level.h"

#include <vector>

namespace {
bool Touches(const Triangle& t, float minX, float maxZ, float maxX, float minZ) {
    for (const Vec3& c : t.corners) {
        if (minX <= c.x && c.x <= maxX && minZ <= c.z && c.z <= maxZ) return true;
    }
    return false;
}
}  // namespace

QuadNode::~QuadNode() {
    for (QuadNode* child : children) delete child;
    delete[] triangles;
}

// A child's square lies inside its parent's, so every triangle with a corner in the
// child has one in the parent too: each child scans only its parent's touching
// triangles, in list order, and the tree is the one a scan of the full list gives.
void QuadNode::Build(float minX, float maxZ, float maxX, float minZ, std::int32_t maxTriangles,
                     const Triangle* list, std::int32_t count) {
    std::vector<Triangle> touching;
    for (std::int32_t i = 0; i < count; ++i) {
        if (Touches(list[i], minX, maxZ, maxX, minZ)) touching.push_back(list[i]);
    }
    const float midX = minX + (maxX - minX) / 2;
    const float midZ = maxZ + (minZ - maxZ) / 2;
    // A square too small to halve in floating point (many triangles meeting at one
    // point) ends as a leaf instead of dividing for ever.
    const bool divisible = minX < midX && midX < maxX && minZ < midZ && midZ < maxZ;
    const auto found = static_cast<std::int32_t>(touching.size());
    if (found <= maxTriangles || !divisible) {
        triangles = new Triangle[found];
        std::copy(touching.begin(), touching.end(), triangles);
        triangleCount = found;
        return;
    }
    const float w = maxX - minX, d = minZ - maxZ;
    children[0] = new QuadNode(minX + w * 0.25f, maxZ + d * 0.25f);
    children[1] = new QuadNode(minX + w * 0.75f, maxZ + d * 0.25f);
    children[2] = new QuadNode(minX + w * 0.25f, maxZ + d * 0.75f);
    children[3] = new QuadNode(minX + w * 0.75f, maxZ + d * 0.75f);
    children[0]->Build(minX, maxZ, midX, midZ, maxTriangles, touching.data(), found);
    children[1]->Build(midX, maxZ, maxX, midZ, maxTriangles, touching.data(), found);
    children[2]->Build(minX, midZ, midX, minZ, maxTriangles, touching.data(), found);
    children[3]->Build(midX, midZ, maxX, minZ, maxTriangles, touching.data(), found);
}

const QuadNode* QuadNode::FindLeaf(const Vec3& p) const {
    const QuadNode* node = this;
    for (;;) {
        const int slot = (p.x > node->centerX ? 1 : 0) + (p.z <= node->centerZ ? 2 : 0);
        if (!node->children[slot]) return node;
        node = node->children[slot];
    }
}

bool Level::BuildQuadTree() {
    const float half = float(areaSize) * scale / 2;
    quadRoot = std::make_unique<QuadNode>(0.0f, 0.0f);
    quadRoot->Build(-half, half, half, -half, 20, triangles.data(), static_cast<std::int32_t>(triangles.size()));
    return true;
}
