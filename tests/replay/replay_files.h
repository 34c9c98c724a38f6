#pragma once

// Replays for the tests: sessions of scripted input, written with the game's writer into a
// private folder, and read back whole.

#include "replay/replay_reader.h"
#include "replay/replay_writer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testreplay {

using Bytes = std::vector<unsigned char>;

// A session: header and every tick's records (header.people a tick, back to back).
struct Session {
    ReplayHeader header;
    std::vector<PlayerInput> records;
    int Ticks() const { return int(records.size()) / header.people; }
};

// What a reader made of a file: whether it opened, the ticks it handed out, how it ended.
struct Playback {
    bool opened = false;
    std::vector<PlayerInput> records;
    ReplayStatus status = ReplayStatus::Tick;
    std::string message;
};

// A fresh folder for one test's files, removed afterwards.
struct Folder {
    std::filesystem::path path;
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("corv-replay-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& file) const { return (path / file).string(); }
};

inline bool Write(const std::string& path, const Session& s, std::string* message = nullptr) {
    ReplayWriter w;
    bool ok = w.Create(path.c_str(), s.header);
    for (int t = 0; ok && t < s.Ticks(); ++t) ok = w.Append(&s.records[std::size_t(t) * s.header.people]);
    ok = ok && w.Finish();
    if (message) *message = w.Message();
    return ok;
}

inline Playback Play(const std::string& path, std::uint64_t world) {
    Playback p;
    ReplayReader r;
    p.opened = r.Open(path.c_str(), world);
    if (!p.opened) {
        p.message = r.Message();
        return p;
    }
    PlayerInput tick[ReplayMaxPeople];
    while ((p.status = r.Next(tick)) == ReplayStatus::Tick) p.records.insert(p.records.end(), tick, tick + r.Header().people);
    p.message = r.Message();
    return p;
}

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   std::streamsize(bytes.size()));
}

}  // namespace testreplay
