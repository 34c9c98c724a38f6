#pragma once

// Replays for the tests: sessions of scripted input, written with the game's writer into a
// private folder, and read back whole.

#include "replay/replay_format.h"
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
struct GameRun {
    ReplayHeader header;
    std::vector<PlayerInput> records;
    int Ticks() const { return int(records.size()) / header.people; }
};

// What a reader made of a file: whether it opened, the ticks it handed out, how it ended.
struct Playback {
    bool opened = false;
    std::uint32_t length = 0;  // the length the file says it has, on opening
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

inline bool Write(const std::string& path, const GameRun& s, std::string* message = nullptr) {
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
    p.length = r.Length();
    PlayerInput tick[MaxPlayers];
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

// The size of the header the bytes start with, by the format version they name.
inline std::size_t HeaderSize(const Bytes& b) {
    return b.size() >= 6 && b[4] == 1 && b[5] == 0 ? replay::HeaderBytes(1) : replay::kHeaderBytes;
}

// The offsets of a replay's blocks after the header, the end block last, as far as their
// heads lie within the bytes.
inline std::vector<std::size_t> Blocks(const Bytes& b) {
    std::vector<std::size_t> at;
    for (std::size_t o = HeaderSize(b); o + replay::kBlockHeaderBytes <= b.size();
         o += replay::kBlockHeaderBytes + replay::DecodeHead(&b[o]).bytes)
        at.push_back(o);
    return at;
}

// Overwrites the `bytes`-byte little-endian number at `at`.
inline void Poke(Bytes& b, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// Makes the header's check and every whole block's right again after their bytes were
// changed: a forged file carries right checks.
inline void Reseal(Bytes& b) {
    const std::size_t header = HeaderSize(b);
    if (b.size() < header) return;
    Poke(b, header - 4, replay::HeaderCheck(b.data(), header - 4), 4);
    std::uint32_t ticks = 0;
    for (const std::size_t at : Blocks(b)) {
        replay::BlockHead head = replay::DecodeHead(&b[at]);
        if (at + replay::kBlockHeaderBytes + head.bytes > b.size()) break;
        head.check = replay::BlockCheck(ticks, head, &b[at + replay::kBlockHeaderBytes]);
        const auto bytes = replay::EncodeHead(head);
        std::copy(bytes.begin(), bytes.end(), b.begin() + std::ptrdiff_t(at));
        ticks += head.ticks;
    }
}

}  // namespace testreplay
