#include "replay/replay_writer.h"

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

bool ReplayWriter::WriteAll(const unsigned char* bytes, std::size_t n) {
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
    if (header.people < 1 || header.people > ReplayMaxPeople) {
        message_ = path_ + ": a replay holds 1 to 8 people";
        return false;
    }
    fd_ = CreateToWrite(path);
    if (fd_ < 0) return Fail("cannot be created", errno);
    people_ = header.people;
    unsigned char bytes[replay::kHeaderBytes];
    replay::EncodeHeader(header, bytes);
    if (!WriteAll(bytes, sizeof bytes)) return false;
    SyncFolderOf(path);
    return true;
}

bool ReplayWriter::Append(const PlayerInput* records) {
    if (fd_ < 0) return false;
    if (ticks_ == replay::kMaxTicks) {
        message_ = path_ + ": the session is longer than a replay can hold";
        return false;
    }
    for (int p = 0; p < people_; ++p) replay::EncodeTick(lanes_[p], records[p]);
    ++ticks_;
    return ticks_ - blockStart_ < replay::kTicksPerBlock || WriteBlock();
}

bool ReplayWriter::WriteBlock() {
    block_.resize(replay::kBlockHeaderBytes);
    for (int p = 0; p < people_; ++p) replay::CloseLane(lanes_[p], block_);
    unsigned char* head = block_.data();
    const std::size_t payload = block_.size() - replay::kBlockHeaderBytes;
    replay::PutU16(head, static_cast<std::uint16_t>(payload));
    head[2] = static_cast<unsigned char>(ticks_ - blockStart_);
    replay::PutU32(head + 3, replay::BlockCheck(blockStart_, head, head + replay::kBlockHeaderBytes, payload));
    if (!WriteAll(block_.data(), block_.size())) return false;
    blockStart_ = ticks_;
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
    unsigned char end[replay::kBlockHeaderBytes + replay::kEndPayloadBytes];
    replay::PutU16(end, replay::kEndPayloadBytes);
    end[2] = 0;
    replay::PutU32(end + replay::kBlockHeaderBytes, ticks_);
    replay::PutU32(end + 3, replay::BlockCheck(ticks_, end, end + replay::kBlockHeaderBytes, replay::kEndPayloadBytes));
    if (!WriteAll(end, sizeof end)) return false;
    if (!SyncToDisk(fd_)) return Fail("cannot be written", errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return Fail("cannot be written", errno);
    return true;
}
