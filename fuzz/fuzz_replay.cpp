// Any bytes as a replay file, opened for the default world. The reader must answer every
// file with ticks and then End, CutShort or Damaged, with one line to say why unless it
// ended as recorded. What it read, recorded again, must read back the same.
//
// Unless the input's last byte is odd, the header's and the blocks' checksums are made
// right first: a forged file carries right checksums, and mutated payloads then reach the
// decoder instead of stopping at the checksum.
#include "fuzz/fuzz_folder.h"
#include "replay/replay_format.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"
#include "tests/replay/replay_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
// Every tick a reader hands out, and how it ended.
ReplayStatus ReadAll(ReplayReader& r, std::vector<PlayerInput>& records) {
    PlayerInput tick[MaxPlayers];
    ReplayStatus status;
    while ((status = r.Next(tick)) == ReplayStatus::Tick) records.insert(records.end(), tick, tick + r.Header().people);
    if ((status == ReplayStatus::End) != r.Message().empty()) std::abort();
    return status;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size > 0 && !(data[size - 1] & 1)) testreplay::Reseal(bytes);
    const std::string path = WriteFuzzFile("input.crv", bytes.data(), bytes.size());
    ReplayReader r;
    if (!r.Open(path.c_str(), 0)) {
        if (r.Message().empty()) std::abort();
        return 0;
    }
    std::vector<PlayerInput> records;
    ReadAll(r, records);

    const std::string again = FuzzFolder() + "again.crv";
    ReplayWriter w;
    bool written = w.Create(again.c_str(), r.Header());
    for (std::size_t t = 0; written && t < records.size(); t += r.Header().people) written = w.Append(&records[t]);
    if (!written || !w.Finish()) std::abort();
    ReplayReader back;
    std::vector<PlayerInput> readBack;
    if (!back.Open(again.c_str(), 0) || ReadAll(back, readBack) != ReplayStatus::End || readBack != records)
        std::abort();
    return 0;
}
