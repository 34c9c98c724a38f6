#pragma once

#include <string>
#include <vector>

// Every game played in the window, alone or over the network, is recorded into a folder
// of replays while the settings keep them (Settings::keepReplays): one file a game, named
// by the local date and time it began ("2026-12-14_02-36-42.crv", "..._2.crv" for a second
// game begun in the same second), the newest KeptReplayCount kept. Only files named so are
// counted or removed: anything else in the folder is left alone.

inline constexpr int KeptReplayCount = 20;

// The folder of kept replays: its path, "replays" beside options.cfg for the program
// (empty, the default, and in tests unless they choose one, keeps none); whether a failure
// to keep one was said this run; and the kept replay being recorded.
struct KeptReplayFolder {
    std::string path;
    bool failureSaid = false;
    std::string recording;
};
extern KeptReplayFolder keptReplayFolder;

// The file to record a game beginning now into: `asked` (--record) when given, else a new
// file in the folder when replays are kept (the oldest beyond KeptReplayCount removed
// first); "" for none. A folder that cannot be made is said once a run
// (ShowNotice), and the game is then not recorded.
std::string RecordingPath(const std::string& asked);

// A kept replay that could not be created or written: said once a run, like a folder that
// cannot be made. A file --record asks for is reported by its game, as before.
void KeptRecordingFailed(const std::string& why);

// Removes the oldest kept replays beyond KeptReplayCount; called as a game's replay ends,
// after which no kept replay is being recorded.
void PruneKeptReplays();

// The kept replay of the game being played now; empty when none is being recorded.
const std::string& KeptReplayNow();

// The kept replays' paths, newest first.
std::vector<std::string> KeptReplays();
