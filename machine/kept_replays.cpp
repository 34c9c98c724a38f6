#include "machine/kept_replays.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "program/settings.h"
#include "program/notice.h"

KeptReplayFolder keptReplayFolder;

namespace {
namespace fs = std::filesystem;

// The stamp's length fixes where the separators fall and where an optional "_N" suffix begins.
constexpr std::size_t StampLength = 19;  // "YYYY-MM-DD_HH-MM-SS"

// The order of a kept replay's name: its stamp, then its number (1 without one); false for
// any other name.
bool KeptName(const std::string& name, std::string& stamp, int& number) {
    // The shortest kept name is a bare stamp plus ".crv", 23 characters.
    if (name.size() < StampLength + 4 || name.compare(name.size() - 4, 4, ".crv") != 0) return false;
    stamp = name.substr(0, StampLength);
    for (std::size_t i = 0; i < StampLength; ++i) {
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        // Positions 4 and 7 must be '-', 10 must be '_', 13 and 16 must be '-', and every other
        // position a digit: "2026-12-14_02-36-42" passes.
        const char sep = i == 10 ? '_' : (i == 4 || i == 7 || i == 13 || i == 16) ? '-' : 0;
        if (sep ? stamp[i] != sep : !digit) return false;
    }
    const std::string rest = name.substr(StampLength, name.size() - 4 - StampLength);
    if (rest.empty()) {
        number = 1;
        return true;
    }
    // The suffix is "_" followed by 1 to 4 digits with no leading zero, so numbers run up to 9999.
    if (rest.size() < 2 || rest.size() > 5 || rest[0] != '_' || rest[1] == '0') return false;
    number = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        number = number * 10 + (rest[i] - '0');
    }
    // "_1" is refused, because number 1 is already the bare stamp.
    return number >= 2;
}

struct Kept {
    std::string stamp;
    int number = 1;
    std::string path;
};

std::string InFolder(const std::string& name) {
    const std::string& folder = keptReplayFolder.path;
    // A separator is added only when the folder path does not already end in one.
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

// The kept replays in the folder, newest first. Other files are no concern of this list,
// names the system cannot give as UTF-8 among them.
std::vector<Kept> List() {
    std::vector<Kept> kept;
    for (const std::string& name : FilesInFolder(keptReplayFolder.path)) {
        Kept k;
        if (KeptName(name, k.stamp, k.number)) {
            k.path = InFolder(name);
            kept.push_back(std::move(k));
        }
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        // Each stamp field has a fixed width, so string order is time order. Within one stamp, the
        // higher number is newer.
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    return kept;
}

std::string StampOfNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // The preset text keeps the stamp at 19 characters even if localtime fails.
    char stamp[32] = "0000-00-00_00-00-00";
    if (local) std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", local);
    return stamp;
}
}  // namespace

void KeptRecordingFailed(const std::string& why) {
    // Only the first failure of a run is shown.
    if (keptReplayFolder.failureSaid) return;
    keptReplayFolder.failureSaid = true;
    ShowNotice(why + "; games are not recorded");
}

std::string RecordingPath(const std::string& asked) {
    if (!asked.empty()) return asked;
    // Replays are recorded only when a folder path is set and keeping is switched on.
    if (keptReplayFolder.path.empty() || !settings.keepReplays) return "";
    std::error_code error;
    fs::create_directories(keptReplayFolder.path, error);
    if (error) {
        KeptRecordingFailed(keptReplayFolder.path + ": cannot be made: " + error.message());
        return "";
    }
    // Pruning first clears the recording field before it is set below, and leaves at most
    // KeptReplayCount files, so one more exists while the game records until the next prune.
    PruneKeptReplays();
    const std::vector<Kept> kept = List();
    const std::string stamp = StampOfNow();
    int number = 1;
    for (const Kept& k : kept)
        if (k.stamp == stamp) number = std::max(number, k.number + 1);
    const std::string name = number == 1 ? stamp + ".crv" : stamp + "_" + std::to_string(number) + ".crv";
    keptReplayFolder.recording = InFolder(name);
    return keptReplayFolder.recording;
}

void PruneKeptReplays() {
    keptReplayFolder.recording.clear();
    const std::vector<Kept> kept = List();
    // The list is newest first, so every index from KeptReplayCount on is an older replay beyond
    // the kept count.
    for (std::size_t i = KeptReplayCount; i < kept.size(); ++i) RemoveFile(kept[i].path.c_str());
}

const std::string& KeptReplayNow() { return keptReplayFolder.recording; }

std::vector<std::string> KeptReplays() {
    std::vector<std::string> paths;
    for (const Kept& k : List()) paths.push_back(k.path);
    return paths;
}
