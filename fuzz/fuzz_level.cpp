// Any text as a level file, in a folder holding the default level's images and two
// small 8-bit elevation images. The level loads with no OpenGL context: the GL calls of
// the texture uploads and the sky box do nothing (no texture names come back), while
// parsing, image loading, the mesh and the quadtree run in full. The load for a run without
// a window must succeed or fail alike and build the same collision triangles (checked on
// grids of up to 32768 triangles: a larger one takes seconds to build again under the
// sanitizers). A loaded terrain then answers height queries at points inside, outside and
// far off the grid.
#include "fuzz/fuzz_folder.h"
#include "platform/load_result.h"
#include "view/world/terrain.h"
#include "program/level_file.h"
#include "tests/render/image_files.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

void PrepareFolder() {
    namespace fs = std::filesystem;
    const fs::path folder = FuzzFolder();
    for (const fs::directory_entry& e : fs::directory_iterator(CORVELANE_FUZZ_LEVELS)) {
        if (e.path().extension() != ".lvl") fs::copy_file(e.path(), folder / e.path().filename());
    }
    testimg::Bytes ramp;
    for (int i = 0; i < 17 * 17; ++i) ramp.push_back(static_cast<unsigned char>(i * 7));
    testimg::Write((folder / "small.tga").string(), testimg::Tga(17, 17, 8, ramp));
    testimg::Write((folder / "small.bmp").string(), testimg::Bmp(9, 9, 8, testimg::Fill(9, 9, {200})));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = (PrepareFolder(), true);
    (void)prepared;
    const std::string path = WriteFuzzFile("level.lvl", data, size);
    Terrain drawn;
    const bool loaded = bool(drawn.LoadLevel(path.c_str()));
    const Level& t = drawn.level;
    if (!loaded || t.triangles.size() <= 32768) {
        Level headless;
        if (bool(LoadLevelForSimulation(path.c_str(), headless)) != loaded) std::abort();
        if (loaded && (headless.triangles.size() != t.triangles.size() ||
                       std::memcmp(headless.triangles.data(), t.triangles.data(), sizeof(Triangle) * t.triangles.size()) != 0))
            std::abort();
    }
    if (!loaded) return 0;
    const float far = std::numeric_limits<float>::max(), nan = std::nanf("");
    const float edge = float(t.areaSize) * t.scale / 2;
    const Vec3 points[] = {{0, 0, 0}, {edge, 0, edge}, {-edge, 0, -edge}, {edge, 0, -edge},
                           {far, 0, -far}, {-far, 0, far}, {nan, 0, nan}};
    for (const Vec3& p : points) {
        volatile float h = t.HeightAt(p);
        volatile bool touches = t.TouchesGround(p, 1.0f);
        if (t.quadRoot) t.quadRoot->FindLeaf(p);
        (void)h, (void)touches;
    }
    return 0;
}
