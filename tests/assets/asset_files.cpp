/*
 * Holds the asset paths the tests check, spelled with backslashes just as listed, and two helpers
 * built on them. ReadLevelWords turns a level file into a map from lowercased key to value, and
 * LevelDirectory cuts the level path back to its folder so that image names read from the level
 * file can be appended to it.
 */
#include "tests/assets/asset_files.h"

#include <cctype>
#include <cstdio>

#include "platform/files.h"

namespace assets {

const ModelFiles kModels[3] = {
    {"ResourceART\\craft.ase", "ResourceART\\craft.dds"},
    {"ResourceART\\Weapons\\bomb.ase", "ResourceArt\\Weapons\\bomb.dds"},
    {"ResourceART\\Weapons\\missile.ase", "ResourceArt\\Weapons\\missile.dds"},
};
const char* const kHudTextures[7] = {
    "ResourceART\\HUD\\health_icon.dds", "ResourceART\\HUD\\energy_icon.dds",
    "ResourceART\\HUD\\weaponund_icon.dds", "ResourceArt\\HUD\\crosshair0.dds",
    "ResourceArt\\HUD\\radar.dds", "ResourceArt\\HUD\\playerstat.dds", "ResourceArt\\HUD\\pointer.dds",
};
const char* const kParticleTextures[3] = {
    "ResourceART\\particles\\p1.dds", "ResourceART\\particles\\p2.dds", "ResourceART\\particles\\p3.dds"};
const char* const kLevelPath = "ResourceART\\Levels\\level1.lvl";

std::map<std::string, std::string> ReadLevelWords(const char* path) {
    std::map<std::string, std::string> words;
    std::FILE* f = OpenFile(path, "rt");
    if (!f) return words;
    char word[512];
    // %511s leaves room for the terminator, so a longer word arrives in pieces. Words without '='
    // are skipped, a repeated key keeps its last value, and only the key is lowered, never the
    // value.
    while (std::fscanf(f, "%511s", word) == 1) {
        std::string w = word;
        size_t eq = w.find('=');
        if (eq == std::string::npos) continue;
        std::string key = w.substr(0, eq);
        for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        words[key] = w.substr(eq + 1);
    }
    std::fclose(f);
    return words;
}

std::string LevelDirectory() {
    std::string dir = kLevelPath;
    // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the result is empty;
    // "ResourceART\\Levels\\level1.lvl" gives "ResourceART\\Levels\\".
    return dir.substr(0, dir.rfind('\\') + 1);
}

}  // namespace assets
