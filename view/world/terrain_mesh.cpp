/*
 * Builds the terrain's triangle-strip vertices from the level's collision triangles and moves them
 * into four buffer objects when the driver supports them. It draws the strip with the ground
 * texture on unit 0 and, where multitexturing exists, the detail texture on unit 1, then calls the
 * sky display list. The inBuffers flag decides whether Draw binds buffers or points at the client
 * arrays, which are freed once uploaded.
 */
#include "view/world/terrain.h"

#include "platform/gl_extensions.h"
#include "view/world/texture_image.h"

namespace {
bool HaveBufferObjects() {
    return ext::glGenBuffersARB && ext::glBindBufferARB && ext::glBufferDataARB;
}
}  // namespace

Terrain terrain;

Terrain::~Terrain() { Release(); }

void Terrain::FreeArrays() {
    delete[] positions;
    delete[] normals;
    delete[] groundTexCoords;
    delete[] detailTexCoords;
    positions = normals = nullptr;
    groundTexCoords = detailTexCoords = nullptr;
}

bool Terrain::Release() {
    FreeArrays();
    // While the data lives in buffers, vertexCount is kept, so Draw still draws after Release; the
    // buffers themselves are not deleted here.
    if (!inBuffers) vertexCount = 0;
    level.Release();
    return true;
}

bool Terrain::BuildMesh(float scaleOverride, int stepsOverride, int areaSizeOverride) {
    Release();
    // These are cleared again after Release so that a build whose triangles fail leaves
    // vertexCount at 0 and Draw draws no strip.
    inBuffers = 0;
    vertexCount = 0;
    if (scaleOverride != 0.0f) level.scale = scaleOverride;
    if (stepsOverride != 0) level.steps = stepsOverride;
    if (areaSizeOverride != 0) level.areaSize = areaSizeOverride;
    if (!level.BuildCollisionTriangles()) return false;

    // One strip pair (A, B) a cell, with the cell's normal, in the order of the cells'
    // collision triangles (A, B, E) and (E, B, D).
    const std::vector<Triangle>& triangles = level.triangles;
    // Each collision triangle gets one array slot, and the loop below writes two vertices per
    // cell, so each cell uses up two triangles.
    const int count = static_cast<int>(triangles.size());
    positions = new Vec3[count];
    normals = new Vec3[count];
    groundTexCoords = new TexCoord[count];
    detailTexCoords = new TexCoord[count];
    vertexCount = count;

    const std::int64_t n = level.areaSize, k = level.steps;
    const float last = float(n - 1);
    int v = 0;
    for (std::int64_t i = 0; i < n - k; i += k) {
        for (std::int64_t j = 0; j < n - k; j += k) {
            const Vec3& a = triangles[v].corners[0];
            const Vec3& b = triangles[v].corners[1];
            const Vec3& d = triangles[v + 1].corners[2];
            const Vec3 normal = Cross(a - d, b - a);
            // The t coordinate runs from 1 at j = 0 down to 0 at j = n - 1; for example, with n =
            // 129, j = 64 gives 1 - 64/128 = 0.5.
            const float row = 1.0f - float(j) / last;
            positions[v] = a;
            normals[v] = normal;
            // Vertex A takes column i + k and B takes column i: with n = 129, k = 4 and i = 0, A
            // gets s = 0.03125 and B gets s = 0.
            groundTexCoords[v] = {float(i + k) / last, row};
            // The detail texture repeats 16 times across the terrain in each direction.
            detailTexCoords[v] = {16.0f * groundTexCoords[v].s, 16.0f * row};
            ++v;
            positions[v] = b;
            normals[v] = normal;
            groundTexCoords[v] = {float(i) / last, row};
            detailTexCoords[v] = {16.0f * groundTexCoords[v].s, 16.0f * row};
            ++v;
        }
    }

    if (HaveBufferObjects()) {
        // The names are created once; later builds refill the same four buffers.
        if (!buffers[0]) ext::glGenBuffersARB(4, buffers);
        const GLenum arrays[4] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY,
                                  GL_TEXTURE_COORD_ARRAY};
        const void* data[4] = {positions, normals, groundTexCoords, detailTexCoords};
        const GLsizeiptrARB bytes[4] = {12, 12, 8, 8};
        for (int b = 0; b < 4; ++b) {
            glEnableClientState(arrays[b]);
            ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[b]);
            ext::glBufferDataARB(GL_ARRAY_BUFFER_ARB, bytes[b] * count, data[b], GL_STATIC_DRAW_ARB);
        }
        // Once the data is uploaded the client arrays are freed, and Draw passes null offsets into
        // the buffers instead.
        FreeArrays();
        inBuffers = 1;
    }
    return true;
}

bool Terrain::Draw() {
    if (vertexCount > 0) {
        // Without both entry points only the ground texture is drawn, on the default unit.
        const bool multitexture = ext::glActiveTextureARB && ext::glClientActiveTextureARB;
        // Points an array at buffer b, or at the client array with no buffer bound.
        auto source = [&](int b, const void* client) -> const void* {
            if (inBuffers) {
                ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffers[b]);
                return nullptr;
            }
            if (ext::glBindBufferARB) ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
            return client;
        };
        if (multitexture) ext::glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, source(2, groundTexCoords));
        if (multitexture) ext::glActiveTextureARB(GL_TEXTURE0_ARB);
        glBindTexture(GL_TEXTURE_2D, groundTexture);
        // The current colour is white: a software renderer is spared multiplying by it.
        const bool replace = SoftwareTexturing();
        if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        if (multitexture) {
            ext::glClientActiveTextureARB(GL_TEXTURE1_ARB);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, source(3, detailTexCoords));
            ext::glActiveTextureARB(GL_TEXTURE1_ARB);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, detailTexture);
        }
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, source(1, normals));
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, source(0, positions));
        // The vertices alternate A and B, so each consecutive pair extends one strip over all the
        // cells.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount);
        if (multitexture) {
            glDisable(GL_TEXTURE_2D);
            // Later draws have fewer or other vertices: unit 1 must not fetch from here.
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            ext::glClientActiveTextureARB(GL_TEXTURE0_ARB);
            ext::glActiveTextureARB(GL_TEXTURE0_ARB);
        }
        if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // The sky box is drawn even when the terrain has no vertices.
    if (skyList) glCallList(skyList);
    return true;
}
