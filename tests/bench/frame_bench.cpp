// Start-up time and frame times of the real game at 1024 by 768, measured in one process:
// the same start-up as the program (window, plug-in, OpenGL, loading), then frames of the
// default scene against frames that only clear and swap, and against the fill floor: the
// least a frame that covers the window once with a texture can cost, alone and taking
// turns with the scene's frames.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/view.h"
#include "shell/load_game.h"
#include "shell/local_input.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "input/input_subsystem.h"
#include "platform/glcontext.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "machine/machine_state.h"
#include "shell/start_up.h"
#include "view/world/terrain.h"

namespace {

double startUpSeconds = 0;
SimState game;
// The game played here, from this machine's devices.
GameRun session(game);
View view;  // this machine's, of person 0
LocalSource source;

void StartGame() {
    const auto begin = std::chrono::steady_clock::now();
    if (!StartUp()) std::exit(1);
    LoadGame();
    // A game of one person by the settings, as the program starts it.
    GameRunStart start;
    start.header.rules = LocalRulesByte();
    std::string error;
    session.Begin(terrain.level, start, error);
    ShowWindow(machine.gameWindow);
    machine.inputSubsystem->Poll();
    LocalTick(session, source, view);
    DrawFrame(game, view);
    SwapBuffers(machine.gameWindow);
    glFinish();
    startUpSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Into play: past the countdown, so the craft fly and the camera chases.
    for (int i = 0; i < 400; ++i) {
        machine.inputSubsystem->Poll();
        LocalTick(session, source, view);
    }
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(startUpSeconds);
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers(machine.gameWindow);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fill floor: clear, one full-window quad textured from a 512 x 512 mipmapped RGB
// texture with the game's filters, swap: the least a frame that covers the window once can
// cost. The quad goes through the game's fixed state (depth test, back-face culling) as
// every picture of the game does. Its texture and matrices are set up around each frame
// and the game's state is put back afterwards, so game frames can come in between.
class FillFloor {
public:
    FillFloor() {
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
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~FillFloor() { glDeleteTextures(1, &texture); }

    void Enter() {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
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
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor3f(1.0f, 1.0f, 1.0f);
    }
    static void Frame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(-1, -1);
        glTexCoord2f(1, 0); glVertex2f(1, -1);
        glTexCoord2f(1, 1); glVertex2f(1, 1);
        glTexCoord2f(0, 1); glVertex2f(-1, 1);
        glEnd();
        SwapBuffers(machine.gameWindow);
        glFinish();
    }
    static void Leave() {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

private:
    GLuint texture = 0;
};

void BM_FillFloorFrame(benchmark::State& state) {
    FillFloor floor;
    floor.Enter();
    for (auto _ : state) FillFloor::Frame();
    FillFloor::Leave();
}
BENCHMARK(BM_FillFloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void SceneFrame() {
    machine.inputSubsystem->Poll();
    LocalTick(session, source, view);
    DrawFrame(game, view);
    SwapBuffers(machine.gameWindow);
    glFinish();
}

void BM_DefaultSceneFrame(benchmark::State& state) {
    for (auto _ : state) SceneFrame();
}
BENCHMARK(BM_DefaultSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The scene's frame in fill floors, with a fill-floor frame timed before every scene
// frame: the load of a shared machine changes within seconds, and both halves of each
// pair see the same load. Each timed frame follows an untimed one of its own kind, so
// that neither pays for the other's change of state. The label gives the medians of both
// and their ratio; the time per iteration is the scene's.
void BM_DefaultSceneInFillFloors(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    FillFloor floor;
    std::vector<double> floors, scenes;
    for (auto _ : state) {
        floor.Enter();
        FillFloor::Frame();
        const auto start = Clock::now();
        FillFloor::Frame();
        const auto between = Clock::now();
        FillFloor::Leave();
        SceneFrame();
        const auto sceneStart = Clock::now();
        SceneFrame();
        const auto end = Clock::now();
        floors.push_back(std::chrono::duration<double, std::milli>(between - start).count());
        scenes.push_back(std::chrono::duration<double, std::milli>(end - sceneStart).count());
        state.SetIterationTime(scenes.back() / 1000.0);
    }
    if (floors.empty()) return;
    const double floorMs = Median(floors), sceneMs = Median(scenes);
    char label[96];
    std::snprintf(label, sizeof label, "scene %.3f ms / fill floor %.3f ms = %.2f fill floors", sceneMs,
                  floorMs, sceneMs / floorMs);
    state.SetLabel(label);
}
BENCHMARK(BM_DefaultSceneInFillFloors)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StartGame();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseInterface();
    return 0;
}
