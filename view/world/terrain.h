#pragma once

#include <cstdint>

#include "sim/level/level.h"

struct LoadResult;

struct TexCoord {
    float s, t;
};

// The level as this machine draws it: the level the simulation plays on, the height-field
// mesh drawn as one triangle strip with a ground and a detail texture, and the sky box
// around it. Texture, buffer and display-list names are OpenGL names (unsigned int, as
// GLuint), 0 for none.
//
// A terrain that was never built (no level loaded, or a failed load) has no vertices:
// Draw draws nothing.
class Terrain {
public:
    Level level;
    unsigned int skyTop = 0, skyBottom = 0, skyLeft = 0, skyRight = 0, skyFront = 0, skyBack = 0;
    unsigned int groundTexture = 0;
    unsigned int detailTexture = 0;

    std::int32_t vertexCount = 0;
    std::int32_t inBuffers = 0;
    Vec3* positions = nullptr;
    Vec3* normals = nullptr;
    TexCoord* groundTexCoords = nullptr;
    TexCoord* detailTexCoords = nullptr;
    unsigned int buffers[4] = {};  // positions, normals, ground and detail coordinates
    unsigned int skyList = 0;

    Terrain() = default;
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;
    ~Terrain();

    // Reads the level file, loads and uploads the images it names (relative to the file's
    // folder), then builds mesh, quadtree and sky box. A failure, naming the file that
    // failed, at the first one; what was read before it stays.
    LoadResult LoadLevel(const char* path);
    // Builds the level's collision triangles and from them the strip vertices; non-zero
    // arguments first replace scale, steps and areaSize. False when the triangles can't be
    // built.
    bool BuildMesh(float scaleOverride, int stepsOverride, int areaSizeOverride);
    bool BuildSkyBox();
    bool Draw();
    // Frees the vertex arrays, the collision triangles and the quadtree.
    bool Release();

private:
    // The strip's client arrays, once they are in buffers or no longer wanted.
    void FreeArrays();
};

// The level this machine draws.
extern Terrain terrain;
