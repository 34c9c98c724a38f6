#include <gtest/gtest.h>

#include "sim/sim_state.h"
#include "view/world/particle_draw.h"
#include "tests/game/overlay_view.h"
#include "view/game_assets.h"

namespace {
// The game's camera and the view both at the origin, looking down -z with y up.
void LookFromOriginDownMinusZ(SimState& game) {
    game.players[0].camera.eye = Vec3(0, 0, 0);
    game.players[0].camera.up = Vec3(0, 1, 0);
    glLoadIdentity();
    gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);
}
}  // namespace

// Two half-faded red particles on the same spot add up to full red, face the camera, and
// the depth test and normal blending are back afterwards.
TEST(ParticleDraw, AdditiveCameraFacingQuadsRestoreState) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    SimState game;
    LookFromOriginDownMinusZ(game);
    const GLuint white = overlayview::Texture(255, 255, 255, 255);
    assets.particleTextures[ParticleP1] = white;
    ParticleSystem& system = game.particles;
    for (int i = 0; i < 2; ++i) {
        system.Spawn(Vec3(0, 0, -10), Vec3(), Vec3(1, 0, 0), Vec3(2, 2, 0), ParticleP1, 10.0f);
        system.particles[std::size_t(i)].life = 5.0f;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    DrawParticles(game, game.players[0].camera);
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

// Particles of different textures, spawned interleaved, each show their own texture; the
// texture and colour of the last particle stay current afterwards, as the display's
// readout takes its colour from whatever was drawn last.
TEST(ParticleDraw, InterleavedTexturesAndTheLastParticleStateStayCurrent) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    SimState game;
    LookFromOriginDownMinusZ(game);
    const GLuint red = overlayview::Texture(255, 0, 0, 255);
    const GLuint green = overlayview::Texture(0, 255, 0, 255);
    assets.particleTextures[ParticleP1] = red;
    assets.particleTextures[ParticleP3] = green;
    ParticleSystem& system = game.particles;
    const float xs[] = {-6, -2, 2, 6};
    for (int i = 0; i < 4; ++i) {
        system.Spawn(Vec3(xs[i], 0, -10), Vec3(), Vec3(1, 1, 1), Vec3(1, 1, 0), i % 2 ? ParticleP3 : ParticleP1, 10.0f);
    }
    system.particles[3].life = 4.0f;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    DrawParticles(game, game.players[0].camera);
    glDisable(GL_TEXTURE_2D);

    for (int i = 0; i < 4; ++i) {
        const overlayview::Rgb px = overlayview::ColorAt(xs[i] / 10, 0.0f);
        EXPECT_EQ(px.r > 80, i % 2 == 0) << i;  // the last one at 0.4 alpha
        EXPECT_EQ(px.g > 80, i % 2 == 1) << i;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), green);
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[3], 0.4f);
    EXPECT_FLOAT_EQ(color[0], 1.0f);
}
