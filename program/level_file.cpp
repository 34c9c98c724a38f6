/*
 * Parses a level file of whitespace-separated key=value words. It fills a Level's numbers, loads
 * its 8-bit elevation image into heights, and passes each named texture to a reader, with image
 * names taken relative to the level file's folder. LoadLevelForSimulation then builds the
 * collision triangles and the quadtree from the result; the grid step fails when the elevation
 * carried no heights.
 */
#include "program/level_file.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/image_file.h"
#include "sim/level/level.h"

namespace {

constexpr std::size_t kMaxPath = 127;

void ReadFloat(const char* value, float& field) {
    char* end = nullptr;
    const float v = std::strtof(value, &end);
    // A value with no leading number, such as "abc", leaves the field as it was.
    if (end != value) field = v;
}

// Decimal, "0x" hexadecimal or "0" octal, as "%i" reads them.
void ReadInt(const char* value, std::int32_t& field) {
    char* end = nullptr;
    const long v = std::strtol(value, &end, 0);
    // Out-of-range values are clamped rather than wrapped: where long is 64-bit, "5000000000"
    // becomes INT_MAX. "0x10" reads as 16 and "010" as 8.
    if (end != value) field = static_cast<std::int32_t>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// The folder part of the level path, up to and including its last separator.
std::string Folder(const char* path) {
    const char* cut = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    // Whichever separator comes later wins, so "a\b/c.lvl" gives "a\b/"; with neither, the folder
    // is empty and names stay relative to the working folder.
    if (slash > cut) cut = slash;
    return cut ? std::string(path, cut + 1) : std::string();
}

// folder + name, at most 127 characters in all (the name itself at most 127).
std::string Join(const std::string& folder, const char* value) {
    return (folder + std::string(value).substr(0, kMaxPath)).substr(0, kMaxPath);
}

// The heights of an 8-bit elevation image; an image of another depth carries none, and
// the level's grid then cannot be built.
LoadResult ReadHeights(const std::string& path, Heights& heights) {
    ImageFile image;
    if (LoadResult loaded = image.Load(path.c_str()); !loaded) return loaded;
    heights = Heights{};
    // A wrong depth or too little data is not a failure here. The heights stay empty, and the
    // failure surfaces later as GridFailure when the collision triangles cannot be built.
    if (image.bitsPerPixel != 8 || image.width <= 0 || image.height <= 0 ||
        image.dataSize < std::size_t(image.width) * std::size_t(image.height))
        return {};
    heights.width = image.width;
    heights.height = image.height;
    heights.samples.assign(image.data, image.data + std::size_t(image.width) * std::size_t(image.height));
    return {};
}

}  // namespace

LoadResult ReadLevelFile(const char* path, Level& level, const ReadLevelTexture& texture) {
    std::FILE* f = OpenFile(path, "rt");
    if (!f) return OpenFailure(path);
    const std::string folder = Folder(path);
    // Without a window every image is read all the same, and dropped.
    ImageFile scratch;
    // The default reader captures the local scratch image by reference, so it serves only within
    // this call.
    const ReadLevelTexture read = texture ? texture : [&scratch](LevelTexture, const std::string& image) {
        return scratch.Load(image.c_str());
    };

    struct Named {
        const char* key;
        LevelTexture which;
    };
    const Named named[] = {{"texture", LevelTexture::Ground},     {"detail", LevelTexture::Detail},
                           {"sktop", LevelTexture::SkyTop},      {"skbottom", LevelTexture::SkyBottom},
                           {"skleft", LevelTexture::SkyLeft},    {"skright", LevelTexture::SkyRight},
                           {"skfront", LevelTexture::SkyFront},  {"skback", LevelTexture::SkyBack}};

    LoadResult ok;
    char word[512];
    // Reading stops at the first failed load. Each word is at most 511 characters and ends at
    // whitespace, so a value cannot contain spaces.
    while (ok && std::fscanf(f, "%511s", word) == 1) {
        char* key = word;
        while (*key == '=') ++key;
        char* eq = std::strchr(key, '=');
        // Words with no '=' after any leading ones are skipped, as are unknown keys below. Only
        // the key is lowercased, never the value or file name.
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
        } else {
            for (const Named& n : named) {
                // A texture key given twice is read again each time it appears, in file order.
                if (k == n.key) ok = read(n.which, Join(folder, value));
            }
        }
    }
    std::fclose(f);
    return ok;
}

LoadResult GridFailure(const char* path) {
    return LoadFailure(path, "its elevation image does not carry its grid (areasize and steps)");
}

LoadResult LoadLevelForSimulation(const char* path, Level& level) {
    if (LoadResult read = ReadLevelFile(path, level); !read) return read;
    // The grid is built before the quadtree, and a missing grid is reported through GridFailure
    // rather than through the image's own load result.
    if (!level.BuildCollisionTriangles()) return GridFailure(path);
    level.BuildQuadTree();
    return {};
}
