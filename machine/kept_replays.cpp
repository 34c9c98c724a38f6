#include "machine/kept_replays.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/durable_writes.h"
#include "platform/files.h"
#include "program/settings.h"
#include "program/notice.h"

KeptReplayFolder keptReplayFolder;

namespace {
namespace fs = std::filesystem;

constexpr std::size_t StampLength = 19;  // "YYYY-MM-DD_HH-MM-SS"
// The most games one second of the clock names: far beyond what one folder meets.
constexpr int MostNumbers = 9999;

// The order of a kept replay's name: its stamp, then its number (1 without one); false for
// any other name.
bool KeptName(const std::string& name, std::string& stamp, int& number) {
    if (name.size() < StampLength + 4 || name.compare(name.size() - 4, 4, ".crv") != 0) return false;
    stamp = name.substr(0, StampLength);
    for (std::size_t i = 0; i < StampLength; ++i) {
        const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
        const char sep = i == 10 ? '_' : (i == 4 || i == 7 || i == 13 || i == 16) ? '-' : 0;
        if (sep ? stamp[i] != sep : !digit) return false;
    }
    const std::string rest = name.substr(StampLength, name.size() - 4 - StampLength);
    if (rest.empty()) {
        number = 1;
        return true;
    }
    if (rest.size() < 2 || rest.size() > 5 || rest[0] != '_' || rest[1] == '0') return false;
    number = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        number = number * 10 + (rest[i] - '0');
    }
    return number >= 2;
}

std::string KeptFileName(const std::string& stamp, int number) {
    return number == 1 ? stamp + ".crv" : stamp + "_" + std::to_string(number) + ".crv";
}

struct Kept {
    std::string stamp;
    int number = 1;
    long long written = 0;  // the file's own time: when it was last written
    std::string path;
};

std::string InFolder(const std::string& name) {
    const std::string& folder = keptReplayFolder.path;
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

// The kept replays in the folder with something in them, newest first by the time each
// file was last written (the clock that named them may have been set back since, or they
// may come from another machine), the later name first among files of one time. An empty
// file is one being created, not a replay yet. Other files are no concern of this list,
// names the system cannot give as UTF-8 among them.
std::vector<Kept> List() {
    std::vector<Kept> kept;
    for (const std::string& name : FilesInFolder(keptReplayFolder.path)) {
        Kept k;
        FileFacts facts;
        if (!KeptName(name, k.stamp, k.number)) continue;
        k.path = InFolder(name);
        if (!LookAtFile(k.path, facts) || facts.bytes == 0) continue;
        k.written = facts.written;
        kept.push_back(std::move(k));
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        if (a.written != b.written) return a.written > b.written;
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    return kept;
}

std::string StampOfNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    char stamp[32] = "0000-00-00_00-00-00";
    if (local) std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", local);
    return stamp;
}

// Creates the next name of this second's, after every kept one: a new, empty file, which
// its recording then fills. Another program of the game may be choosing in the same folder
// at the same moment: only one of them creates each name, and the other takes the next.
// Empty when no name could be created, with `why` set.
std::string CreateNext(std::string& why) {
    const std::string stamp = StampOfNow();
    int first = 1;
    for (const Kept& k : List())
        if (k.stamp == stamp) first = std::max(first, k.number + 1);
    for (int number = first; number <= MostNumbers; ++number) {
        const std::string path = InFolder(KeptFileName(stamp, number));
        const int fd = CreateNewToWrite(path.c_str());
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST) {
            why = path + ": cannot be created: " + std::strerror(errno);
            return "";
        }
    }
    why = keptReplayFolder.path + ": no free name for a replay";
    return "";
}
}  // namespace

void KeptRecordingFailed(const std::string& why) {
    if (keptReplayFolder.failureSaid) return;
    keptReplayFolder.failureSaid = true;
    ShowNotice(why + "; games are not recorded");
}

std::string RecordingPath(const std::string& asked) {
    if (!asked.empty()) return asked;
    if (keptReplayFolder.path.empty() || !settings.keepReplays) return "";
    std::error_code error;
    fs::create_directories(keptReplayFolder.path, error);
    if (error) {
        KeptRecordingFailed(keptReplayFolder.path + ": cannot be made: " + error.message());
        return "";
    }
    PruneKeptReplays();
    std::string why;
    keptReplayFolder.recording = CreateNext(why);
    if (keptReplayFolder.recording.empty()) KeptRecordingFailed(why);
    return keptReplayFolder.recording;
}

void PruneKeptReplays() {
    // The game that just ended is kept whatever its file's time says; one whose recording
    // never began leaves nothing.
    const std::string ended = std::exchange(keptReplayFolder.recording, {});
    FileFacts facts;
    const bool endedLooked = !ended.empty() && LookAtFile(ended, facts);
    const bool endedKept = endedLooked && facts.bytes > 0;
    if (endedLooked && facts.bytes == 0) RemoveFile(ended.c_str());
    // The others' room: the newest of them, up to KeptReplayCount with the game just ended.
    std::size_t room = KeptReplayCount - (endedKept ? 1 : 0);
    for (const Kept& k : List()) {
        if (endedKept && k.path == ended) continue;
        if (room > 0) {
            --room;
            continue;
        }
        // A replay that another program of the game is still recording stays.
        RemoveUnlessWritten(k.path.c_str());
    }
}

const std::string& KeptReplayNow() { return keptReplayFolder.recording; }

std::vector<std::string> KeptReplays() {
    std::vector<std::string> paths;
    for (const Kept& k : List()) paths.push_back(k.path);
    return paths;
}
