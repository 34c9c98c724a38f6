#pragma once

// Terrains for the tests: elevation samples made in memory, and a level folder on disk
// with an elevation TGA, ground and detail textures and six sky faces.

#include "view/world/terrain.h"
#include "tests/render/image_files.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testterrain {

// n x n 8-bit heights whose sample (c, r) is height(c, r).
inline Heights Elevation(int n, const std::function<int(int, int)>& height) {
    Heights h;
    h.width = h.height = n;
    h.samples.resize(std::size_t(n) * std::size_t(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) h.samples[std::size_t(r * n + c)] = static_cast<std::uint8_t>(height(c, r));
    return h;
}

// The grid's numbers and heights of a level of n x n samples, without a level file.
inline void Shape(Level& level, int n, int steps, float scale, float hscale, const std::function<int(int, int)>& height) {
    level.elevation = Elevation(n, height);
    level.areaSize = n;
    level.steps = steps;
    level.scale = scale;
    level.heightScale = hscale;
}

// A level of n x n samples, built without the level file: collision triangles and quadtree.
inline void Build(Level& level, int n, int steps, float scale, float hscale,
                  const std::function<int(int, int)>& height) {
    Shape(level, n, steps, scale, hscale, height);
    level.BuildCollisionTriangles();
    level.BuildQuadTree();
}

// A terrain of n x n samples, built without the level file: mesh and quadtree.
inline void BuildMesh(Terrain& t, int n, int steps, float scale, float hscale,
                      const std::function<int(int, int)>& height) {
    Shape(t.level, n, steps, scale, hscale, height);
    t.BuildMesh(0, 0, 0);
    t.level.BuildQuadTree();
}

// The shape of the game's level: 257 samples 8 units apart, every 4th a grid point, hills
// up to about 127 units, flight between 10 and 150 within 731 units of the centre.
inline void BuildHillyLevel(Level& level) {
    Build(level, 257, 4, 8.0f, 0.5f, [](int c, int r) {
        return int(127 + 60 * std::sin(c * 0.05) + 60 * std::cos(r * 0.07));
    });
    level.radius = 731.0f;
    level.maxHeight = 150.0f;
    level.minHeight = 10.0f;
}

// A fresh folder for one test's level files, removed afterwards.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("corv-level-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& file) const { return (path / file).string(); }
    void Text(const std::string& file, const std::string& text) const {
        std::ofstream(path / file) << text;
    }
    void Image(const std::string& file, const testimg::Bytes& bytes) const {
        testimg::Write((path / file).string(), bytes);
    }
};

// Writes the images of a complete level: an n x n rolling elevation, a two-colour
// ground, a grey detail texture and six sky faces of distinct colours.
inline void WriteLevelImages(const Folder& f, int n) {
    testimg::Bytes heights;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) heights.push_back(static_cast<unsigned char>((c * 7 + r * 3) % 64));
    f.Image("height.tga", testimg::Tga(n, n, 8, heights));
    testimg::Bytes ground;
    for (int i = 0; i < 8 * 8; ++i) {
        const bool dark = ((i % 8) / 2 + (i / 8) / 2) % 2;
        const testimg::Bytes px = dark ? testimg::Bytes{40, 120, 60} : testimg::Bytes{60, 160, 200};
        ground.insert(ground.end(), px.begin(), px.end());
    }
    f.Image("ground.bmp", testimg::Bmp(8, 8, 24, ground));
    f.Image("detail.tga", testimg::Tga(4, 4, 24, testimg::Fill(4, 4, {230, 230, 230})));
    const char* faces[] = {"top", "bottom", "left", "right", "front", "back"};
    for (int i = 0; i < 6; ++i) {
        const unsigned char v = static_cast<unsigned char>(120 + 25 * i);
        f.Image(std::string(faces[i]) + ".bmp", testimg::Bmp(4, 4, 24, testimg::Fill(4, 4, {255, v, 80})));
    }
}

}  // namespace testterrain
