// Start-up time and frame times of the real game at 1024 by 768, measured in one process:
// the same start-up as the program (window, plug-in, OpenGL, loading), then frames of the
// default scene against frames that only clear and swap, and against the fill floor: the
// least a frame that covers the window once with a texture can cost.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "input/input_subsystem.h"
#include "platform/glcontext.h"
#include "shell/draw_frame.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

namespace {

double startUpSeconds = 0;

void StartGame() {
    const auto begin = std::chrono::steady_clock::now();
    if (!StartUp()) std::exit(1);
    LoadGame();
    ShowWindow(gameWindow);
    inputSubsystem->Poll();
    GameTick();
    DrawFrame();
    SwapBuffers(gameWindow);
    glFinish();
    startUpSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Into play: past the countdown, so the craft fly and the camera chases.
    for (int i = 0; i < 400; ++i) {
        inputSubsystem->Poll();
        GameTick();
    }
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(startUpSeconds);
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers(gameWindow);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fill floor: clear, one full-window quad textured from a 512 x 512 mipmapped RGB
// texture with the game's filters, swap: the least a frame that covers the window once can
// cost. The quad goes through the game's fixed state (depth test, back-face culling) as
// every picture of the game does. Its texture and matrices are set up here and the game's
// state is put back afterwards, so the scene's frames that follow are unchanged.
void BM_FillFloorFrame(benchmark::State& state) {
    constexpr int kSize = 512;
    std::vector<unsigned char> rgb(kSize * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            unsigned char* p = &rgb[(y * kSize + x) * 3];
            p[0] = static_cast<unsigned char>(x / 2);
            p[1] = static_cast<unsigned char>(y / 2);
            p[2] = static_cast<unsigned char>((x ^ y) & 255);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(-1, -1);
        glTexCoord2f(1, 0); glVertex2f(1, -1);
        glTexCoord2f(1, 1); glVertex2f(1, 1);
        glTexCoord2f(0, 1); glVertex2f(-1, 1);
        glEnd();
        SwapBuffers(gameWindow);
        glFinish();
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}
BENCHMARK(BM_FillFloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultSceneFrame(benchmark::State& state) {
    for (auto _ : state) {
        inputSubsystem->Poll();
        GameTick();
        DrawFrame();
        SwapBuffers(gameWindow);
        glFinish();
    }
}
BENCHMARK(BM_DefaultSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StartGame();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseInterface();
    return 0;
}
