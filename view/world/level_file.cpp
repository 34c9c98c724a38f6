#include "view/world/terrain.h"

#include "platform/files.h"
#include "platform/image_file.h"
#include "platform/load_result.h"
#include "view/world/texture_image.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kMaxPath = 127;

void ReadFloat(const char* value, float& field) {
    char* end = nullptr;
    const float v = std::strtof(value, &end);
    if (end != value) field = v;
}

// Decimal, "0x" hexadecimal or "0" octal, as "%i" reads them.
void ReadInt(const char* value, std::int32_t& field) {
    char* end = nullptr;
    const long v = std::strtol(value, &end, 0);
    if (end != value) field = static_cast<std::int32_t>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// The folder part of the level path, up to and including its last separator.
std::string Folder(const char* path) {
    const char* cut = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    if (slash > cut) cut = slash;
    return cut ? std::string(path, cut + 1) : std::string();
}

// folder + name, at most 127 characters in all (the name itself at most 127).
std::string Join(const std::string& folder, const char* value) {
    return (folder + std::string(value).substr(0, kMaxPath)).substr(0, kMaxPath);
}

// Loads one image and, when a texture name is wanted (`name` not null), uploads it there.
// A sky face is clamped at its edges, and is seen magnified nearly everywhere.
LoadResult LoadTexture(TextureImage& scratch, const std::string& path, GLuint* name, bool sky) {
    scratch.clampToEdge = sky;
    scratch.magnified = sky;
    LoadResult loaded = scratch.Load(path.c_str());
    if (loaded && name) *name = scratch.Upload();
    scratch.clampToEdge = 0;
    scratch.magnified = 0;
    return loaded;
}

// The heights of an 8-bit elevation image; an image of another depth carries none, and
// the level's grid then cannot be built.
LoadResult ReadHeights(const std::string& path, Heights& heights) {
    ImageFile image;
    if (LoadResult loaded = image.Load(path.c_str()); !loaded) return loaded;
    heights = Heights{};
    if (image.bitsPerPixel != 8 || image.width <= 0 || image.height <= 0 ||
        image.dataSize < std::size_t(image.width) * std::size_t(image.height))
        return {};
    heights.width = image.width;
    heights.height = image.height;
    heights.samples.assign(image.data, image.data + std::size_t(image.width) * std::size_t(image.height));
    return {};
}

// Applies the level file's entries in order and loads every image it names: the elevation
// into the level's heights, the others into a scratch record, uploaded into `look`'s
// texture names when there is one.
LoadResult ReadLevel(const char* path, Level& level, Terrain* look) {
    std::FILE* f = OpenFile(path, "rt");
    if (!f) return OpenFailure(path);
    const std::string folder = Folder(path);
    TextureImage scratch;

    struct Sky {
        const char* key;
        GLuint* field;
    };
    const Sky sky[] = {{"sktop", look ? &look->skyTop : nullptr},     {"skbottom", look ? &look->skyBottom : nullptr},
                       {"skleft", look ? &look->skyLeft : nullptr},   {"skright", look ? &look->skyRight : nullptr},
                       {"skfront", look ? &look->skyFront : nullptr}, {"skback", look ? &look->skyBack : nullptr}};

    LoadResult ok;
    char word[512];
    while (ok && std::fscanf(f, "%511s", word) == 1) {
        char* key = word;
        while (*key == '=') ++key;
        char* eq = std::strchr(key, '=');
        if (!eq) continue;
        *eq = '\0';
        const char* value = eq + 1;
        for (char* c = key; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        const std::string k = key;

        if (k == "radius") ReadFloat(value, level.radius);
        else if (k == "maxheight") ReadFloat(value, level.maxHeight);
        else if (k == "minheight") ReadFloat(value, level.minHeight);
        else if (k == "scale") ReadFloat(value, level.scale);
        else if (k == "hscale") ReadFloat(value, level.heightScale);
        else if (k == "areasize") ReadInt(value, level.areaSize);
        else if (k == "steps") ReadInt(value, level.steps);
        else if (k == "elevation") {
            ok = ReadHeights(Join(folder, value), level.elevation);
        } else if (k == "texture") {
            ok = LoadTexture(scratch, Join(folder, value), look ? &look->groundTexture : nullptr, false);
        } else if (k == "detail") {
            GLuint name = 0;
            ok = LoadTexture(scratch, Join(folder, value), look ? &name : nullptr, false);
            if (ok && look) look->detailTexture = name;
            // The detail texture is sampled without blending between texels when minified.
            if (name) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else {
            for (const Sky& s : sky) {
                if (k == s.key) ok = LoadTexture(scratch, Join(folder, value), s.field, true);
            }
        }
    }
    std::fclose(f);
    return ok;
}

// Why the grid cannot be built from what the level file read.
LoadResult GridFailure(const char* path) {
    return LoadFailure(path, "its elevation image does not carry its grid (areasize and steps)");
}

}  // namespace

LoadResult Terrain::LoadLevel(const char* path) {
    if (LoadResult read = ReadLevel(path, level, this); !read) return read;
    if (!BuildMesh(0, 0, 0)) return GridFailure(path);
    level.BuildQuadTree();
    BuildSkyBox();
    return {};
}

LoadResult LoadLevelForSimulation(const char* path, Level& level) {
    if (LoadResult read = ReadLevel(path, level, nullptr); !read) return read;
    if (!level.BuildCollisionTriangles()) return GridFailure(path);
    level.BuildQuadTree();
    return {};
}
