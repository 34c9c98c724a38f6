/*
 * Loads the first geometry object of an ASE scene as a flat array of interleaved vertices, three
 * per face, each carrying its face's normal. It draws them with glInterleavedArrays under a basis
 * built from a direction, an up vector and a scale. Load converts the faces, measures the radius,
 * and then moves the array into a buffer object when the extension entry points exist, freeing the
 * client copy and setting inBuffer. Draw reads the buffer or the client array according to that
 * flag. MultiplyOrientation reuses the basis code at scale 1.
 */
#include "view/world/mesh_model.h"

#include <algorithm>

#include "aseloader/ase_loader.h"
#include "platform/file_failure.h"
#include "platform/gl_extensions.h"

namespace {

// Columns: side (model x), up (model y), direction (model z), each times scale.
void MultiplyBasis(Vec3& direction, Vec3& up, float scale) {
    Normalize(direction);
    Normalize(up);
    const Vec3 side = Cross(up, direction) * scale;
    const Vec3 u = up * scale, d = direction * scale;
    // OpenGL reads this column by column, so the first four values are the image of model x
    // (side), the next four of y (up) and the next four of z (direction).
    const GLfloat m[16] = {side.x, side.y, side.z, 0, u.x, u.y, u.z, 0, d.x, d.y, d.z, 0, 0, 0, 0, 1};
    glMultMatrixf(m);
}

// A face corner that names a vertex outside the mesh's list stands at the origin (or
// takes texture coordinates (0, 0)) instead of reading past the list.
Vec3 Corner(const AseMesh& mesh, int index) {
    return mesh.vertices && index >= 0 && index < mesh.vertexCount ? mesh.vertices[index] : Vec3();
}

void Convert(const AseMesh& mesh, MeshVertex* out) {
    for (int k = 0; k < mesh.faceCount; ++k) {
        const AseFace& face = mesh.faces[k];
        const Vec3 p[3] = {Corner(mesh, face.vertex[0]), Corner(mesh, face.vertex[1]),
                           Corner(mesh, face.vertex[2])};
        // The normal is not normalised: its length is twice the triangle's area, and it is shared
        // by all three corners of the face.
        const Vec3 n = Cross(p[1] - p[2], p[1] - p[0]);
        for (int j = 0; j < 3; ++j) {
            MeshVertex& v = out[3 * k + j];
            v.nx = n.x, v.ny = n.y, v.nz = n.z;
            v.x = p[j].x, v.y = p[j].y, v.z = p[j].z;
            const int ti = face.tvertex[j];
            // A missing or out-of-range texture index leaves s and t at 0, because Load
            // value-initialises the array before Convert fills it.
            if (mesh.tvertices && ti >= 0 && ti < mesh.tvertexCount) {
                v.s = mesh.tvertices[ti].u;
                v.t = mesh.tvertices[ti].v;
            }
        }
    }
}

}  // namespace

MeshModel::~MeshModel() { delete[] clientVertices; }

bool MeshModel::Load(const char* path, std::string& error) {
    AseScene* scene = ase_load_file(path);
    if (!scene) {
        error = FileFailure(path, ase_failure());
        return false;
    }
    // The old model is cleared only after the scene has loaded, so a failed Load keeps the
    // previous model drawable.
    delete[] clientVertices;
    clientVertices = nullptr;
    vertexCount = inBuffer = 0;
    radius = 0.0f;
    if (scene->geomObjectCount > 0 && scene->geomObjects[0].mesh.faces) {
        const AseMesh& mesh = scene->geomObjects[0].mesh;
        // Corners are not shared between faces: 100 faces give 300 vertices.
        vertexCount = 3 * mesh.faceCount;
        clientVertices = new MeshVertex[vertexCount]();
        Convert(mesh, clientVertices);
        for (int i = 0; i < vertexCount; ++i) {
            const MeshVertex& v = clientVertices[i];
            // The radius is the largest distance of any corner from the model's origin, not from
            // the mesh's centre.
            radius = std::max(radius, Length(Vec3(v.x, v.y, v.z)));
        }
    }
    ase_free_scene(scene);

    if (vertexCount > 0 && ext::glGenBuffersARB && ext::glBindBufferARB && ext::glBufferDataARB) {
        // A reload reuses the existing buffer name and replaces its contents.
        if (!bufferName) ext::glGenBuffersARB(1, &bufferName);
        ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, bufferName);
        ext::glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(sizeof(MeshVertex)) * vertexCount,
                             clientVertices, GL_STATIC_DRAW_ARB);
        inBuffer = 1;
        delete[] clientVertices;
        clientVertices = nullptr;
    }
    return true;
}

void MeshModel::Draw(Vec3 direction, Vec3 up, float scale) {
    MultiplyBasis(direction, up, scale);
    // The matrix is multiplied even for an empty model, and Draw never pushes it, so the caller
    // must save and restore it.
    if (vertexCount == 0) return;
    if (inBuffer) {
        ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, bufferName);
        // With a buffer bound, the null pointer is read as offset 0 into that buffer.
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, nullptr);
    } else {
        // A buffer another draw left bound would turn the pointer into an offset.
        if (ext::glBindBufferARB) ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glInterleavedArrays(GL_T2F_N3F_V3F, 0, clientVertices);
    }
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

void MultiplyOrientation(Vec3& direction, Vec3& up) { MultiplyBasis(direction, up, 1.0f); }
