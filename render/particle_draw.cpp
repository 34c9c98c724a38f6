// The particle system's start-up textures and its drawing; spawning, the emitters and the
// per-tick update live beside it in particle_system.cpp.
#include <GL/gl.h>

#include "game/camera.h"
#include "game/overlay.h"
#include "render/particle_system.h"
#include "render/texture_image.h"

bool ParticleSystem::LoadTextures() {
    TextureImage image;
    if (!image.Load("ResourceART\\particles\\p1.dds")) return false;
    p1Texture = image.Upload();
    if (!image.Load("ResourceART\\particles\\p2.dds")) return false;
    p2Texture = image.Upload();
    if (!image.Load("ResourceART\\particles\\p3.dds")) return false;
    p3Texture = image.Upload();
    return true;
}

void ParticleSystem::Draw() {
    // Additive and without depth test: the order of the quads does not change the picture.
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    const Vec3 viewUp = Normalized(camera.up);
    for (int i = 0; i < particles.count; ++i) {
        const Particle* p = static_cast<const Particle*>(particles.Get(i));
        glBindTexture(GL_TEXTURE_2D, p->texture);
        glPushMatrix();
        glTranslatef(p->position.x, p->position.y, p->position.z);
        // Face the camera: look towards the eye, up as close to the view's up as it can be.
        const Vec3 look = Normalized(camera.eye - p->position);
        const Vec3 right = Cross(viewUp, look);
        const Vec3 up = Cross(look, right);
        const float m[16] = {right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, look.x, look.y, look.z, 0, 0, 0, 0, 1};
        glMultMatrixf(m);
        glColor4f(p->color.x, p->color.y, p->color.z, p->life / p->maxLife);
        DrawCenteredQuad(p->size.x, p->size.y);
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}
