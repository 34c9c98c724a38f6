#include "shell/draw_frame.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/local_input.h"
#include "game/players.h"
#include "render/mesh_model.h"
#include "tests/game/overlay_view.h"

namespace {
using overlayview::ColorAt;

// A square of half-size 50 in the model's x-y plane, wound both ways so that it shows
// from either side.
void MakeSquare(MeshModel& model) {
    const float c[4][2] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    const int order[12] = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
    model.clientVertices = new MeshVertex[12];
    for (int i = 0; i < 12; ++i) model.clientVertices[i] = {0, 0, 0, 0, 1, c[order[i]][0], c[order[i]][1], 0};
    model.vertexCount = 12;
    model.inBuffer = 0;
}
}  // namespace

TEST(DrawFrame, DeadCraftIsNotDrawn) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    static MeshModel square;
    MakeSquare(square);
    players[0].camera.eye = Vec3(0, 0, 0);
    players[0].camera.target = Vec3(0, 0, -1);
    players[0].camera.up = Vec3(0, 1, 0);
    craftCount = 1;
    crafts[0] = Craft{};
    crafts[0].position = Vec3(0, 0, -20);
    crafts[0].velocity = Vec3(0, 0, -0.5f);
    crafts[0].up = Vec3(0, 1, 0);
    crafts[0].health = crafts[0].energy = 100;
    crafts[0].model = &square;
    cursorX = cursorY = 384;  // the crosshair out of the way, in the corner

    struct Case { std::int32_t state; bool drawn; } cases[] = {{Flying, true}, {Dead, false}, {Recoiling, true}};
    for (const Case& c : cases) {
        crafts[0].state = c.state;
        glClear(GL_COLOR_BUFFER_BIT);
        DrawFrame();
        overlayview::Rgb px = ColorAt(-0.3f, -0.3f);
        EXPECT_EQ(px.r + px.g + px.b > 60, c.drawn) << "state " << c.state;
    }
}
