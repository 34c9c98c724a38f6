#pragma once

#include "game/vec3.h"

#include <cstdint>

struct ImageFile;
struct LoadResult;

// One collision triangle of the terrain: three corners.
struct Triangle {
    Vec3 corners[3];
};

struct TexCoord {
    float s, t;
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

// The level's terrain: parameters read from the level file, the height-field mesh drawn
// as one triangle strip with a ground and a detail texture, the sky box around it, and
// the collision triangles with their quadtree.
//
// The simulation reads only the level's numbers, the elevation image, the collision
// triangles and the quadtree; a headless run loads just those (LoadLevelForSimulation),
// without any OpenGL call, and gets the same values a windowed start builds. Texture,
// buffer and display-list names are OpenGL names (unsigned int, as GLuint), 0 for none.
//
// A terrain that was never built (no level loaded, or a failed load) has no vertices and
// no quadtree: Draw draws nothing, quadRoot is null (callers skip the triangle tests),
// HeightAt answers 0 and TouchesGround false.
class Terrain {
public:
    float radius = 0.0f;
    float maxHeight = 0.0f;
    float minHeight = 0.0f;
    float scale = 0.0f;
    float heightScale = 0.0f;
    unsigned int skyTop = 0, skyBottom = 0, skyLeft = 0, skyRight = 0, skyFront = 0, skyBack = 0;
    unsigned int groundTexture = 0;
    unsigned int detailTexture = 0;
    std::int32_t steps = 0;
    std::int32_t areaSize = 0;

    std::int32_t vertexCount = 0;
    ImageFile* elevation = nullptr;  // 8-bit heights, kept for the height queries
    std::int32_t inBuffers = 0;
    Vec3* positions = nullptr;
    Vec3* normals = nullptr;
    TexCoord* groundTexCoords = nullptr;
    TexCoord* detailTexCoords = nullptr;
    unsigned int buffers[4] = {};  // positions, normals, ground and detail coordinates
    unsigned int skyList = 0;
    QuadNode* quadRoot = nullptr;
    Triangle* triangles = nullptr;
    std::int32_t triangleCount = 0;

    Terrain() = default;
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;
    ~Terrain();

    // Reads the level file, loads and uploads the images it names (relative to the file's
    // folder), then builds mesh, quadtree and sky box. A failure, naming the file that
    // failed, at the first one; what was read before it stays.
    LoadResult LoadLevel(const char* path);
    // The same level as LoadLevel gives the simulation, for a run without a window: every
    // image is read (so that the same files fail), none is uploaded, and only the
    // collision triangles and the quadtree are built. No texture names, strip or sky box.
    LoadResult LoadLevelForSimulation(const char* path);
    // Builds the collision triangles, two per grid cell, from the elevation image. False
    // when the elevation image can't carry the grid (missing, not 8-bit, smaller than
    // areaSize), steps/areaSize are not positive or the grid is too large.
    bool BuildCollisionTriangles();
    // Builds the collision triangles and from them the strip vertices; non-zero arguments
    // first replace scale, steps and areaSize. False when the triangles can't be built.
    bool BuildMesh(float scaleOverride, int stepsOverride, int areaSizeOverride);
    bool BuildSkyBox();
    bool BuildQuadTree();
    bool Draw();
    // Frees the vertex arrays, the collision triangles and the quadtree.
    bool Release();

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

private:
    LoadResult ReadLevel(const char* path, bool upload);
    bool ElevationFits() const;
    bool SampleAt(const Vec3& p, float& height) const;
};

extern Terrain terrain;
