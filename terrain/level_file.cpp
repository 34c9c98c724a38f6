#include "terrain/terrain.h"

#include "platform/files.h"
#include "platform/load_result.h"
#include "render/texture_image.h"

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

// Loads one image and, when `upload`, uploads it into `name`. A sky face is clamped at
// its edges, and is seen magnified nearly everywhere.
LoadResult LoadTexture(TextureImage& scratch, const std::string& path, GLuint& name, bool sky, bool upload) {
    scratch.clampToEdge = sky;
    scratch.magnified = sky;
    LoadResult loaded = scratch.Load(path.c_str());
    if (loaded && upload) name = scratch.Upload();
    scratch.clampToEdge = 0;
    scratch.magnified = 0;
    return loaded;
}

// Why the grid cannot be built from what the level file read.
LoadResult GridFailure(const char* path) {
    return LoadFailure(path, "its elevation image does not carry its grid (areasize and steps)");
}

}  // namespace

LoadResult Terrain::LoadLevel(const char* path) {
    if (LoadResult read = ReadLevel(path, true); !read) return read;
    if (!BuildMesh(0, 0, 0)) return GridFailure(path);
    BuildQuadTree();
    BuildSkyBox();
    return {};
}

LoadResult Terrain::LoadLevelForSimulation(const char* path) {
    if (LoadResult read = ReadLevel(path, false); !read) return read;
    if (!BuildCollisionTriangles()) return GridFailure(path);
    BuildQuadTree();
    return {};
}

// Applies the level file's entries in order and loads every image it names: the elevation
// into a record of its own, the others into a scratch record, uploaded when `upload`.
LoadResult Terrain::ReadLevel(const char* path, bool upload) {
    std::FILE* f = OpenFile(path, "rt");
    if (!f) return OpenFailure(path);
    const std::string folder = Folder(path);
    TextureImage scratch;

    struct Sky {
        const char* key;
        GLuint* field;
    };
    const Sky sky[] = {{"sktop", &skyTop},     {"skbottom", &skyBottom}, {"skleft", &skyLeft},
                       {"skright", &skyRight}, {"skfront", &skyFront},   {"skback", &skyBack}};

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

        if (k == "radius") ReadFloat(value, radius);
        else if (k == "maxheight") ReadFloat(value, maxHeight);
        else if (k == "minheight") ReadFloat(value, minHeight);
        else if (k == "scale") ReadFloat(value, scale);
        else if (k == "hscale") ReadFloat(value, heightScale);
        else if (k == "areasize") ReadInt(value, areaSize);
        else if (k == "steps") ReadInt(value, steps);
        else if (k == "elevation") {
            auto* image = new ImageFile;
            ok = image->Load(Join(folder, value).c_str());
            if (ok) {
                delete elevation;
                elevation = image;
            } else {
                delete image;
            }
        } else if (k == "texture") {
            ok = LoadTexture(scratch, Join(folder, value), groundTexture, false, upload);
        } else if (k == "detail") {
            GLuint name = 0;
            ok = LoadTexture(scratch, Join(folder, value), name, false, upload);
            if (ok) detailTexture = name;
            // The detail texture is sampled without blending between texels when minified.
            if (name) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else {
            for (const Sky& s : sky) {
                if (k == s.key) ok = LoadTexture(scratch, Join(folder, value), *s.field, true, upload);
            }
        }
    }
    std::fclose(f);
    return ok;
}
