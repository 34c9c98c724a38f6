/*
 * Renders one frame through DrawFrame with a single craft shown as a flat square 20 units ahead of
 * person 0's camera. It then samples a pixel inside the square to tell whether the craft was
 * drawn. MakeSquare fills a mesh model from client-side vertices. The test plugs that model into
 * craft look 0 before drawing and unplugs it afterwards, since the model lives only in this test.
 */
#include "shell/draw_frame.h"

#include <gtest/gtest.h>

#include "program/view.h"
#include "view/game_assets.h"
#include "shell/local_input.h"
#include "sim/sim_state.h"
#include "view/world/mesh_model.h"
#include "tests/game/overlay_view.h"
#include "view/screen.h"

namespace {
using overlayview::ColorAt;

// A square of half-size 50 in the model's x-y plane, wound both ways so that it shows
// from either side.
void MakeSquare(MeshModel& model) {
    const float c[4][2] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    // The first six indices make two triangles wound one way and the last six repeat them in
    // reverse, so culling of either face still leaves the square visible.
    const int order[12] = {0, 1, 2, 0, 2, 3, 2, 1, 0, 3, 2, 0};
    model.clientVertices = new MeshVertex[12];
    for (int i = 0; i < 12; ++i) model.clientVertices[i] = {0, 0, 0, 0, 1, c[order[i]][0], c[order[i]][1], 0};
    model.vertexCount = 12;
    model.inBuffer = 0;
}
}  // namespace

TEST(DrawFrame, DeadCraftIsNotDrawn) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    // The model is static because its address is stored in the global assets.craftLooks and must
    // stay valid while frames are drawn.
    static MeshModel square;
    MakeSquare(square);
    SimState sim;
    sim.players[0].camera.eye = Vec3(0, 0, 0);
    sim.players[0].camera.target = Vec3(0, 0, -1);
    sim.players[0].camera.up = Vec3(0, 1, 0);
    sim.craftCount = 1;
    sim.crafts[0].position = Vec3(0, 0, -20);
    sim.crafts[0].velocity = Vec3(0, 0, -0.5f);
    sim.crafts[0].up = Vec3(0, 1, 0);
    sim.crafts[0].health = sim.crafts[0].energy = 100;
    assets.craftLooks[0].model = &square;
    // 384 is the largest value the cursor is clamped to, which puts the crosshair in the corner,
    // away from the sampled pixel.
    screen.cursorX = screen.cursorY = 384;  // the crosshair out of the way, in the corner

    struct Case { std::int32_t state; bool drawn; } cases[] = {{Flying, true}, {Dead, false}, {Recoiling, true}};
    for (const Case& c : cases) {
        sim.crafts[0].state = c.state;
        glClear(GL_COLOR_BUFFER_BIT);
        DrawFrame(sim, View{});
        // At depth 20 a square of half-size 50 fills far more than this point of the view, so the
        // point lands on the craft whenever it is drawn. A channel sum above 60 counts as drawn.
        overlayview::Rgb px = ColorAt(-0.3f, -0.3f);
        EXPECT_EQ(px.r + px.g + px.b > 60, c.drawn) << "state " << c.state;
    }
    assets.craftLooks[0].model = nullptr;
}
