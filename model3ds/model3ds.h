#pragma once

#include "sim/vec3.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// A model read from a 3DS file (3D Studio's chunked binary mesh format): per object its
// name, vertex positions, triangles, per-vertex texture coordinates and the material its
// face material groups name; per material its name, diffuse colour and texture file.
// Everything else in the file is skipped chunk by chunk. Failures are shown in message
// boxes.

// One chunk being read: id and length (header included) from the file, and the bytes of
// it consumed so far (6 right after the header).
struct ChunkHeader3DS {
    std::uint16_t id = 0;
    std::uint32_t length = 0;
    std::uint32_t bytesRead = 0;
};

// Names and file names are cut to fit their fields, always with a terminating NUL.
constexpr int kName3DSSize = 255;

struct Material3DS {
    char name[kName3DSSize] = {};
    char textureFile[kName3DSSize] = {};
    std::uint8_t color[3] = {};  // diffuse red, green, blue
    std::int32_t textureIndex = 0;
};

// Vertex indices index the object's vertices, normals and texture coordinates alike.
struct Face3DS {
    std::int32_t vertexIndex[3] = {};
    std::int32_t texCoordIndex[3] = {};
};

struct TexCoord3DS {
    float u = 0.0f;
    float v = 0.0f;
};

struct Object3DS {
    std::int32_t vertexCount = 0;
    std::int32_t faceCount = 0;
    std::int32_t texVertexCount = 0;
    std::int32_t materialIndex = 0;  // 0 when no material group named a known material
    bool hasTexture = false;
    char name[kName3DSSize] = {};
    std::vector<Vec3> vertices;          // as stored in the file, no change of axes
    std::vector<Vec3> normals;           // one per vertex, computed from the faces
    std::vector<TexCoord3DS> texVertices;
    std::vector<Face3DS> faces;
};

class Model3DS {
public:
    static constexpr int kMaxTextures = 100;

    // Import followed by CreateTextures; needs a current OpenGL context.
    bool Load(const char* path);
    // Reads the file, replacing whatever the model held. False, with a message box, when
    // the file can't be opened or is not a 3DS file (no objects or materials), or is
    // damaged (a chunk that runs past its parent or the end of the file): then the
    // objects and materials read whole before the damage are kept.
    bool Import(const char* path);
    // A texture for every material with a texture file name, from "data/texture/";
    // materials past the first kMaxTextures keep their colour but get no texture.
    void CreateTextures();
    // Every object with the current transform, in immediate mode. Leaves texturing and
    // the current colour as the last object set them.
    void Draw() const;

    GLuint textures[kMaxTextures] = {};  // entry i belongs to material i; 0 is none
    std::int32_t objectCount = 0;
    std::int32_t materialCount = 0;
    std::vector<Material3DS> materials;
    std::vector<Object3DS> objects;

private:
    bool ReadHeader(ChunkHeader3DS& parent, ChunkHeader3DS& chunk);
    bool ReadData(ChunkHeader3DS& chunk, void* data, std::uint32_t size);
    bool SkipRest(ChunkHeader3DS& chunk);
    void ReadRestInto(ChunkHeader3DS& chunk, void* data, std::uint32_t size);
    void ReadName(ChunkHeader3DS& chunk, char* name);
    void ReadString(ChunkHeader3DS& chunk, char* name);
    template <class Handler>
    void ReadChunks(ChunkHeader3DS& parent, Handler handle);
    void ReadMainChunks(ChunkHeader3DS& parent);
    void ReadMaterialChunks(ChunkHeader3DS& parent);
    void ReadObjectChunks(ChunkHeader3DS& parent, Object3DS& object);
    void ReadDiffuseColor(ChunkHeader3DS& chunk, Material3DS& material);
    void ReadVersion(ChunkHeader3DS& chunk);
    void ReadVertices(ChunkHeader3DS& chunk, Object3DS& object);
    void ReadFaces(ChunkHeader3DS& chunk, Object3DS& object);
    void ReadMaterialGroup(ChunkHeader3DS& chunk, Object3DS& object);
    void ReadTexCoords(ChunkHeader3DS& chunk, Object3DS& object);
    void CreateTexture(int index);

    std::FILE* file = nullptr;
    ChunkHeader3DS* currentChunk = nullptr;  // the chunk being read at the current level
    ChunkHeader3DS scratchChunk;             // a colour sub-chunk read inline
    int depth = 0;                           // nesting of the chunk being read
    bool damaged = false;                    // a read ran past a chunk or the file
};

// Area-weighted per-vertex normals of the object's faces; faces with an index outside
// the vertices are left out, and a vertex no face touches gets a zero normal.
void ComputeNormals3DS(Object3DS& object);
