// Start-up time and frame times of the real game at 1024 by 768, measured in one process:
// the same start-up as the program (window, plug-in, OpenGL, loading), then frames of the
// default scene against frames that only clear and swap.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>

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
