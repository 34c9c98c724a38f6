#pragma once

#include <functional>
#include <string>

#include "platform/load_result.h"

struct Level;

// The level every game is played on.
inline constexpr const char* LevelPath = "ResourceART\\Levels\\level1.lvl";

// The images a level file names besides its elevation: the ground's texture, the detail
// texture and the six faces of the sky box.
enum class LevelTexture { Ground, Detail, SkyTop, SkyBottom, SkyLeft, SkyRight, SkyFront, SkyBack };

// Reads the texture a level file names at `path` (relative names already joined to the
// file's folder); the drawn terrain uploads it.
using ReadLevelTexture = std::function<LoadResult(LevelTexture, const std::string& path)>;

// Applies the level file's entries in order: its numbers into `level`, the heights of its
// 8-bit elevation image into the level's elevation, and each texture it names through
// `texture` (none given: the image is read and dropped, so that the same files fail with
// or without a window). A failure, naming the file that failed, at the first one; what was
// read before it stays.
LoadResult ReadLevelFile(const char* path, Level& level, const ReadLevelTexture& texture = {});

// Why the level's grid cannot be built from what its file gave.
LoadResult GridFailure(const char* path);

// The level the simulation plays on, for a run without a window: the same level as the
// drawn terrain's, with only the collision triangles and the quadtree built. A failure,
// naming the file that failed, at the first one.
LoadResult LoadLevelForSimulation(const char* path, Level& level);
