#pragma once

#include "sim/vec3.h"

#include <GL/gl.h>

#include <cstdint>
#include <string>

// One vertex in OpenGL's GL_T2F_N3F_V3F interleaved layout.
struct MeshVertex {
    float s, t;
    float nx, ny, nz;
    float x, y, z;
};
static_assert(sizeof(MeshVertex) == 32, "MeshVertex is the 32-byte interleaved layout");

// The drawable form of an ASE model: a flat list of triangles with face normals, three
// vertices a face, in a vertex buffer object when the driver has them. The caller binds
// the model's texture before drawing.
class MeshModel {
public:
    MeshVertex* clientVertices = nullptr;  // released once copied into the buffer object
    GLuint bufferName = 0;
    std::int32_t vertexCount = 0;
    std::int32_t inBuffer = 0;
    float radius = 0.0f;  // of the sphere around the model's origin that holds every vertex

    MeshModel() = default;
    MeshModel(const MeshModel&) = delete;
    MeshModel& operator=(const MeshModel&) = delete;
    ~MeshModel();

    // Builds the model from the first geometry object of the ASE file; false, with `error`
    // naming the file, when it can't be read into a scene. A scene without geometry gives an empty model.
    bool Load(const char* path, std::string& error);
    // Draws the model with the current texture and matrix, its z axis along direction,
    // its y axis along up, scaled by scale.
    void Draw(Vec3 direction, Vec3 up, float scale);
};

// Normalises both vectors in place and multiplies the current matrix by the orientation
// that Draw uses, at scale 1.
void MultiplyOrientation(Vec3& direction, Vec3& up);
