#pragma once

#include <functional>
#include <string>


struct Level;

// The level every game is played on.
inline constexpr const char* LevelPath = "ResourceART\\Levels\\level1.lvl";

// The images a level file names besides its elevation: the ground's texture, the detail
// texture and the six faces of the sky box.
enum class LevelTexture { Ground, Detail, SkyTop, SkyBottom, SkyLeft, SkyRight, SkyFront, SkyBack };

// Reads the texture a level file names at `path` (relative names already joined to the
// file's folder); the drawn terrain uploads it. False, with `error` naming the file, when it
// cannot.
using ReadLevelTexture = std::function<bool(LevelTexture, const std::string& path, std::string& error)>;

// Applies the level file's entries in order: its numbers into `level`, the heights of its
// 8-bit elevation image into the level's elevation, and each texture it names through
// `texture` (none given: the image is read and dropped, so that the same files fail with
// or without a window). False, with `error` naming the file that failed, at the first one;
// what was read before it stays.
bool ReadLevelFile(const char* path, Level& level, const ReadLevelTexture& texture, std::string& error);

// Why the level's grid cannot be built from what its file gave.
std::string GridFailure(const char* path);

// The level the simulation plays on, for a run without a window: the same level as the
// drawn terrain's, with only the collision triangles and the quadtree built. False, with
// `error` naming the file that failed, at the first one.
bool LoadLevelForSimulation(const char* path, Level& level, std::string& error);
