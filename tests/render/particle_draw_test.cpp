#include <gtest/gtest.h>

#include "game/camera.h"
#include "render/particle_system.h"
#include "tests/game/overlay_view.h"

// Two half-faded red particles on the same spot add up to full red, face the camera, and
// the depth test and normal blending are back afterwards.
TEST(ParticleDraw, AdditiveCameraFacingQuadsRestoreState) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    camera.eye = Vec3(0, 0, 0);
    camera.up = Vec3(0, 1, 0);
    glLoadIdentity();
    gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);
    const GLuint white = overlayview::Texture(255, 255, 255, 255);
    ParticleSystem system;
    for (int i = 0; i < 2; ++i) {
        system.Spawn(Vec3(0, 0, -10), Vec3(), Vec3(1, 0, 0), Vec3(2, 2, 0), white, 10.0f);
        static_cast<Particle*>(system.particles.Get(i))->life = 5.0f;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    system.Draw();
    glDisable(GL_TEXTURE_2D);

    overlayview::Rgb centre = overlayview::ColorAt(0.0f, 0.0f);
    EXPECT_GT(centre.r, 240);  // 0.5 + 0.5, where blending over would give 0.75
    EXPECT_LT(centre.g, 20);
    EXPECT_EQ(overlayview::ColorAt(0.3f, 0.0f).r, 0);  // the quad is 0.2 wide at z = -1

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}
