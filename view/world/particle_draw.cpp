#include "view/world/particle_draw.h"

#include <GL/gl.h>

#include <vector>

#include "sim/chase_camera.h"
#include "sim/sim_state.h"
#include "platform/gl_extensions.h"
#include "view/game_assets.h"
#include "view/world/texture_image.h"

// The textures go into the game's assets (GameAssets::particleTextures), 0 where one could
// not be loaded.
LoadResult LoadParticleTextures() {
    TextureImage image;
    if (LoadResult r = image.Load("ResourceART\\particles\\p1.dds"); !r) return r;
    assets.particleTextures[ParticleP1] = image.Upload();
    if (LoadResult r = image.Load("ResourceART\\particles\\p2.dds"); !r) return r;
    assets.particleTextures[ParticleP2] = image.Upload();
    if (LoadResult r = image.Load("ResourceART\\particles\\p3.dds"); !r) return r;
    assets.particleTextures[ParticleP3] = image.Upload();
    return {};
}

namespace {
// The loaded texture a particle's choice stands for (0 when it was not loaded).
unsigned int TextureName(ParticleTexture texture) {
    return texture >= ParticleP1 && texture <= ParticleP2 ? assets.particleTextures[texture] : 0;
}

// One corner of a particle quad, ready for the vertex arrays.
struct CornerVertex {
    float s, t;
    float r, g, b, a;
    float x, y, z;
};

// The quads of all particles that share one texture.
struct TextureBatch {
    unsigned int texture;
    std::vector<CornerVertex> corners;
};

// Kept between frames so that drawing allocates only when the particle count grows.
std::vector<TextureBatch> batches;

std::vector<CornerVertex>& BatchFor(unsigned int texture) {
    for (TextureBatch& b : batches) {
        if (b.texture == texture) return b.corners;
    }
    batches.push_back({texture, {}});
    return batches.back().corners;
}

// The particle's quad facing the camera: look towards the eye, up as close to the view's
// up as it can be, corners (-w, -h), (w, -h), (w, h), (-w, h) in that frame.
void AddQuad(const Particle& p, Vec3 eye, Vec3 viewUp, std::vector<CornerVertex>& to) {
    const Vec3 look = Normalized(eye - p.position);
    const Vec3 right = Cross(viewUp, look);
    const Vec3 up = Cross(look, right);
    const float alpha = p.life / p.maxLife;
    const float w = p.size.x, h = p.size.y;
    const float corners[4][4] = {{-w, -h, 0, 1}, {w, -h, 1, 1}, {w, h, 1, 0}, {-w, h, 0, 0}};
    for (const auto& c : corners) {
        const Vec3 at = p.position + right * c[0] + up * c[1];
        to.push_back({c[2], c[3], p.color.x, p.color.y, p.color.z, alpha, at.x, at.y, at.z});
    }
}

}  // namespace

void DrawParticles(const SimState& s, const Camera& camera) {
    const std::vector<Particle>& particles = s.particles.particles;
    // Additive and without depth test: the order of the quads does not change the picture,
    // so the quads are drawn from one array per texture.
    for (TextureBatch& b : batches) b.corners.clear();
    const Vec3 viewUp = Normalized(camera.up);
    for (const Particle& p : particles) AddQuad(p, camera.eye, viewUp, BatchFor(TextureName(p.texture)));

    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (ext::glBindBufferARB) ext::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const TextureBatch& b : batches) {
        if (b.corners.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        const CornerVertex* v = b.corners.data();
        glTexCoordPointer(2, GL_FLOAT, sizeof *v, &v->s);
        glColorPointer(4, GL_FLOAT, sizeof *v, &v->r);
        glVertexPointer(3, GL_FLOAT, sizeof *v, &v->x);
        glDrawArrays(GL_QUADS, 0, GLsizei(b.corners.size()));
    }
    glPopClientAttrib();
    // Leave the texture, colour and texture coordinate current that drawing the particles
    // one by one leaves: the display's readout takes its colour from whatever came last.
    if (!particles.empty()) {
        const Particle& last = particles.back();
        glBindTexture(GL_TEXTURE_2D, TextureName(last.texture));
        glColor4f(last.color.x, last.color.y, last.color.z, last.life / last.maxLife);
        glTexCoord2f(0, 0);
    }
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}
