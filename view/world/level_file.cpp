#include "view/world/terrain.h"

#include <string>

#include "platform/load_result.h"
#include "program/level_file.h"
#include "view/world/texture_image.h"

namespace {

// Where each texture of the level file goes: a sky face is clamped at its edges, and is
// seen magnified nearly everywhere.
struct Slot {
    GLuint* name;
    bool sky;
};

Slot SlotOf(Terrain& look, LevelTexture which) {
    switch (which) {
        case LevelTexture::Ground: return {&look.groundTexture, false};
        case LevelTexture::Detail: return {&look.detailTexture, false};
        case LevelTexture::SkyTop: return {&look.skyTop, true};
        case LevelTexture::SkyBottom: return {&look.skyBottom, true};
        case LevelTexture::SkyLeft: return {&look.skyLeft, true};
        case LevelTexture::SkyRight: return {&look.skyRight, true};
        case LevelTexture::SkyFront: return {&look.skyFront, true};
        case LevelTexture::SkyBack: return {&look.skyBack, true};
    }
    return {nullptr, false};
}

}  // namespace

LoadResult Terrain::LoadLevel(const char* path) {
    // One image record serves every texture in turn.
    TextureImage scratch;
    const auto upload = [this, &scratch](LevelTexture which, const std::string& image) {
        const Slot slot = SlotOf(*this, which);
        scratch.clampToEdge = slot.sky;
        scratch.magnified = slot.sky;
        LoadResult loaded = scratch.Load(image.c_str());
        if (loaded) {
            *slot.name = scratch.Upload();
            // The detail texture is sampled without blending between texels when minified.
            if (which == LevelTexture::Detail && *slot.name) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        }
        scratch.clampToEdge = 0;
        scratch.magnified = 0;
        return loaded;
    };
    if (LoadResult read = ReadLevelFile(path, level, upload); !read) return read;
    if (!BuildMesh(0, 0, 0)) return GridFailure(path);
    level.BuildQuadTree();
    BuildSkyBox();
    return {};
}
