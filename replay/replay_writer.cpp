/*
 * Turns each tick's records into blocks and writes them to a replay file. Create writes the
 * header, Append encodes one record per person into that person's lane and writes a block whenever
 * a block's worth of ticks has built up, and Finish writes the partial block, the end block and
 * puts the file on disk. Every write goes through WriteAll, and any failure goes through Fail,
 * which closes the descriptor so later calls return false.
 */
#include "replay/replay_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/durable_writes.h"

namespace {
// Every this many ticks the disk is asked to start writing what the file has so far.
constexpr std::uint32_t kSyncTicks = 5 * 100;
}  // namespace

ReplayWriter::~ReplayWriter() {
    if (fd_ >= 0) close(fd_);
}

bool ReplayWriter::Fail(const char* what, int error) {
    message_ = path_ + ": " + what + ": " + std::strerror(error);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    return false;
}

// A short write continues from where it stopped, and a write interrupted by a signal is retried. A
// write that returns 0 is reported as no space, because it sets no errno.
bool ReplayWriter::WriteAll(const std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t written = write(fd_, bytes, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail("cannot be written", written < 0 ? errno : ENOSPC);
        bytes += written;
        n -= std::size_t(written);
    }
    return true;
}

bool ReplayWriter::Create(const char* path, const ReplayHeader& header) {
    path_ = path;
    // The message tells whether the people count is out of range or the other fields are.
    if (!replay::HeaderInRange(header)) {
        message_ = path_ + (header.people < 1 || header.people > MaxPlayers
                                ? ": a replay holds 1 to " + std::to_string(MaxPlayers) + " people"
                                : std::string(": a replay's players and delay between rounds are out of range"));
        return false;
    }
    fd_ = CreateToWrite(path);
    if (fd_ < 0) return Fail("cannot be created", errno);
    people_ = header.people;
    const std::vector<std::uint8_t> bytes = replay::EncodeHeader(header);
    if (!WriteAll(bytes.data(), bytes.size())) return false;
    SyncFolderOf(path);
    return true;
}

bool ReplayWriter::Append(const PlayerInput* records) {
    if (fd_ < 0) return false;
    // Refuses without closing the file, so a later Finish can still end the recording at
    // kMaxTicks.
    if (ticks_ == replay::kMaxTicks) {
        message_ = path_ + ": the session is longer than a replay can hold";
        return false;
    }
    for (int p = 0; p < people_; ++p) replay::EncodeTick(lanes_[p], records[p]);
    ++ticks_;
    // Short-circuits, so WriteBlock runs only on the tick that fills the block.
    return ticks_ - blockStart_ < replay::kTicksPerBlock || WriteBlock();
}

bool ReplayWriter::WriteBlock() {
    // The vector keeps its capacity, and the head's bytes are held back at the front, to be filled
    // once the payload's size is known.
    block_.resize(replay::kBlockHeaderBytes);
    for (int p = 0; p < people_; ++p) replay::CloseLane(lanes_[p], block_);
    const std::uint8_t* payload = block_.data() + replay::kBlockHeaderBytes;
    replay::BlockHead head{static_cast<std::uint16_t>(block_.size() - replay::kBlockHeaderBytes),
                           static_cast<std::uint8_t>(ticks_ - blockStart_)};
    // The check is seeded with the ticks before this block, as the reader's check is, so a block
    // only checks out at its own place in the file.
    head.check = replay::BlockCheck(blockStart_, head, payload);
    const auto bytes = replay::EncodeHead(head);
    std::copy(bytes.begin(), bytes.end(), block_.begin());
    if (!WriteAll(block_.data(), block_.size())) return false;
    // This moves only after a successful write, so a failed block is never counted as written.
    blockStart_ = ticks_;
    // With kSyncTicks 500 and syncedTicks_ 0, the first block that ends at tick 500 or later
    // starts the write-back.
    if (ticks_ - syncedTicks_ >= kSyncTicks) {
        // Starts the disk writes and returns at once: a frame does not wait for the disk.
        StartWriteBack(fd_);
        syncedTicks_ = ticks_;
    }
    return true;
}

bool ReplayWriter::Finish() {
    if (fd_ < 0) return false;
    if (ticks_ > blockStart_ && !WriteBlock()) return false;
    // The end block: no ticks, and the count of all ticks as its payload.
    std::vector<std::uint8_t> total;
    ByteWriter w(total, replay::kEndPayloadBytes);
    w.U32(ticks_);
    replay::BlockHead head{static_cast<std::uint16_t>(total.size()), 0};
    // Seeded with the total, as ReadLength checks it, so the end block vouches for its own count.
    head.check = replay::BlockCheck(ticks_, head, total.data());
    const auto bytes = replay::EncodeHead(head);
    std::vector<std::uint8_t> end(bytes.begin(), bytes.end());
    end.insert(end.end(), total.begin(), total.end());
    if (!WriteAll(end.data(), end.size())) return false;
    if (!SyncToDisk(fd_)) return Fail("cannot be written", errno);
    // The descriptor is cleared before close, so a failing close makes Fail report it without
    // closing it a second time.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return Fail("cannot be written", errno);
    return true;
}
