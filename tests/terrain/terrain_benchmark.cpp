// Quadtree build and lookup on the level's 257-sample terrain and on a 1025-sample one at
// steps 1 (about two million triangles).

#include "sim/level/level.h"

#include "tests/terrain/rescanning_quad_tree.h"
#include "tests/terrain/terrain_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

void Hills(Level& t, int n, int steps) {
    testterrain::Build(t, n, steps, 4.0f, 1.0f, [](int c, int r) {
        return int(127 + 60 * std::sin(c * 0.05) + 60 * std::cos(r * 0.07));
    });
}

void BM_BuildQuadTree(benchmark::State& state) {
    Level t;
    Hills(t, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) t.BuildQuadTree();
    state.counters["triangles"] = double(t.triangles.size());
}
BENCHMARK(BM_BuildQuadTree)->Args({257, 4})->Args({257, 1})->Args({1025, 1})->Unit(benchmark::kMillisecond);

// The plain build that scans the whole list at every node, for comparison.
void BM_RescanningBuild(benchmark::State& state) {
    Level t;
    Hills(t, int(state.range(0)), int(state.range(1)));
    for (auto _ : state) delete testterrain::RescanTree(t);
}
BENCHMARK(BM_RescanningBuild)->Args({257, 4})->Args({257, 1})->Unit(benchmark::kMillisecond);

// One craft's collision step: the leaf under it, then the sphere test against each of
// its triangles.
void BM_FindLeafAndTriangleTests(benchmark::State& state) {
    Level t;
    Hills(t, int(state.range(0)), int(state.range(1)));
    std::mt19937 random(3);
    const float half = float(t.areaSize) * t.scale / 2;
    std::uniform_real_distribution<float> coord(-half, half);
    std::vector<Vec3> points(1024);
    for (Vec3& p : points) p = Vec3(coord(random), 200.0f, coord(random));
    const Vec3 step(0.5f, -1.0f, 0.3f);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Vec3& p = points[i++ % points.size()];
        const QuadNode* leaf = t.quadRoot->FindLeaf(p);
        for (int k = 0; k < leaf->triangleCount; ++k)
            hits += SphereStepHitsTriangle(p, step, 3.0f, leaf->triangles[k].corners);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_FindLeafAndTriangleTests)->Args({257, 4})->Args({1025, 1});

}  // namespace

BENCHMARK_MAIN();
