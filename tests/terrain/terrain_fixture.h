#pragma once

// Terrains for the tests: an elevation image made in memory, and a level folder on disk
// with an elevation TGA, ground and detail textures and six sky faces.

#include "platform/image_file.h"
#include "terrain/terrain.h"
#include "tests/render/image_files.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testterrain {

// An n x n 8-bit elevation image whose sample (c, r) is height(c, r).
inline ImageFile* Elevation(int n, const std::function<int(int, int)>& height) {
    auto* image = new ImageFile;
    image->data = new unsigned char[std::size_t(n) * n];
    image->dataSize = std::size_t(n) * n;
    image->width = image->height = n;
    image->bitsPerPixel = 8;
    image->fileKind = Tga;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) image->data[r * n + c] = static_cast<unsigned char>(height(c, r));
    return image;
}

// A terrain of n x n samples, built without the level file: mesh and quadtree.
inline void Build(Terrain& t, int n, int steps, float scale, float hscale,
                  const std::function<int(int, int)>& height) {
    delete t.elevation;  // a terrain built again keeps only the new image
    t.elevation = Elevation(n, height);
    t.areaSize = n;
    t.steps = steps;
    t.scale = scale;
    t.heightScale = hscale;
    t.BuildMesh(0, 0, 0);
    t.BuildQuadTree();
}

// The shape of the game's level: 257 samples 8 units apart, every 4th a grid point, hills
// up to about 127 units, flight between 10 and 150 within 731 units of the centre.
inline void BuildHillyLevel(Terrain& t) {
    Build(t, 257, 4, 8.0f, 0.5f, [](int c, int r) {
        return int(127 + 60 * std::sin(c * 0.05) + 60 * std::cos(r * 0.07));
    });
    t.radius = 731.0f;
    t.maxHeight = 150.0f;
    t.minHeight = 10.0f;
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
