#include "view/world/terrain.h"

#include "view/world/texture_image.h"
#include "view/world/sea.h"

// The sky box: a cube of half-size areaSize x scale fixed around the world origin, its
// six faces wound to face inwards, compiled once into a display list with the sea that
// stretches from the terrain to its walls.
bool Terrain::BuildSkyBox() {
    struct Corner {
        float s, t, x, y, z;  // x, y, z as -1 or +1 times the half-size
    };
    struct Face {
        GLuint texture;
        Corner corners[4];
    };
    const Face faces[6] = {
        {skyFront, {{0, 1, -1, -1, -1}, {1, 1, 1, -1, -1}, {1, 0, 1, 1, -1}, {0, 0, -1, 1, -1}}},
        {skyLeft, {{0, 1, -1, -1, 1}, {1, 1, -1, -1, -1}, {1, 0, -1, 1, -1}, {0, 0, -1, 1, 1}}},
        {skyRight, {{1, 0, 1, 1, 1}, {0, 0, 1, 1, -1}, {0, 1, 1, -1, -1}, {1, 1, 1, -1, 1}}},
        {skyBack, {{1, 0, -1, 1, 1}, {0, 0, 1, 1, 1}, {0, 1, 1, -1, 1}, {1, 1, -1, -1, 1}}},
        {skyTop, {{0, 0, -1, 1, 1}, {0, 1, -1, 1, -1}, {1, 1, 1, 1, -1}, {1, 0, 1, 1, 1}}},
        {skyBottom, {{1, 0, 1, -1, -1}, {0, 0, -1, -1, -1}, {0, 1, -1, -1, 1}, {1, 1, 1, -1, 1}}},
    };
    const float r = float(level.areaSize) * level.scale;
    if (skyList) glDeleteLists(skyList, 1);
    skyList = glGenLists(1);
    glNewList(skyList, GL_COMPILE);
    // The current colour is white: a software renderer is spared multiplying by it.
    const bool replace = SoftwareTexturing();
    if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (const Face& face : faces) {
        glBindTexture(GL_TEXTURE_2D, face.texture);
        glBegin(GL_QUADS);
        for (const Corner& c : face.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x * r, c.y * r, c.z * r);
        }
        glEnd();
    }
    DrawSea(*this);
    if (replace) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEndList();
    return true;
}
