#pragma once

// The art the game loads at start-up, by the paths it uses, and small readers the asset
// tests share.

#include <map>
#include <string>
#include <vector>

namespace assets {

struct ModelFiles {
    const char* model;
    const char* texture;
};
extern const ModelFiles kModels[3];     // craft, bomb, missile
extern const char* const kHudTextures[7];
extern const char* const kParticleTextures[3];
extern const char* const kLevelPath;

// key=value words of a level file, keys lowered; empty when the file can't be read.
std::map<std::string, std::string> ReadLevelWords(const char* path);
// The level folder with its trailing backslash, as the game joins image names to it.
std::string LevelDirectory();

}  // namespace assets
