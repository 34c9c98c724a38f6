#include "model3ds/model3ds.h"

#include <algorithm>

namespace {

bool FaceInside(const Face3DS& face, std::size_t count) {
    for (int corner = 0; corner < 3; ++corner) {
        if (face.vertexIndex[corner] < 0 || std::size_t(face.vertexIndex[corner]) >= count) return false;
    }
    return true;
}

}  // namespace

void Model3DS::Draw() const {
    for (const Object3DS& object : objects) {
        const std::int32_t m = object.materialIndex;
        // An object whose texture could not be made draws in its material's colour.
        const bool textured = object.hasTexture && m >= 0 && m < kMaxTextures && textures[m] != 0;
        const bool colored = !textured && m >= 0 && std::size_t(m) < materials.size();
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glColor3ub(255, 255, 255);
            glBindTexture(GL_TEXTURE_2D, textures[m]);
        } else {
            glDisable(GL_TEXTURE_2D);
            glColor3ub(255, 255, 255);
        }
        // Faces that name a vertex the object doesn't have are left out, and texture
        // coordinates fewer than the vertices are not sent at all.
        const std::size_t count = std::min(object.vertices.size(), object.normals.size());
        const bool texCoords = textured && !object.texVertices.empty() && object.texVertices.size() >= count;

        glBegin(GL_TRIANGLES);
        for (const Face3DS& face : object.faces) {
            if (!FaceInside(face, count)) continue;
            for (const std::int32_t v : face.vertexIndex) {
                const Vec3& normal = object.normals[v];
                glNormal3f(normal.x, normal.y, normal.z);
                if (texCoords) {
                    glTexCoord2f(object.texVertices[v].u, object.texVertices[v].v);
                } else if (colored) {
                    const std::uint8_t* c = materials[m].color;
                    glColor3ub(c[0], c[1], c[2]);
                }
                const Vec3& vertex = object.vertices[v];
                glVertex3f(vertex.x, vertex.y, vertex.z);
            }
        }
        glEnd();
    }
}
