#include "replay/replay_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

ReplayReader::~ReplayReader() {
    if (file_) std::fclose(file_);
}

bool ReplayReader::Refuse(const std::string& what) {
    message_ = path_ + ": " + what;
    std::fclose(file_);
    file_ = nullptr;
    return false;
}

bool ReplayReader::Open(const char* path, std::uint64_t world) {
    if (file_) std::fclose(file_);
    path_ = path;
    header_ = {};
    offset_ = 0;
    ticks_ = length_ = 0;
    blockTicks_ = nextTick_ = 0;
    stopped_ = ReplayStatus::Tick;
    std::fill(std::begin(tracks_), std::end(tracks_), replay::Track{});
    message_.clear();
    // Opened without waiting, so that a pipe with no writer is refused instead of waited on.
    file_ = OpenToRead(path);
    if (!file_) {
        message_ = path_ + ": cannot be opened: " + std::strerror(errno);
        return false;
    }
    const long long size = FileBytesLeft(file_);
    if (size < 0) return Refuse("not a Corvelane replay");
    size_ = std::uint64_t(size);
    if (size_ > replay::kMaxFileBytes) return Refuse("too large to be a Corvelane replay");

    std::uint8_t h[replay::kHeaderBytes];
    const std::size_t n = std::fread(h, 1, sizeof h, file_);
    if (std::ferror(file_)) return Refuse(std::string("cannot be read: ") + std::strerror(errno));
    ByteReader r(std::span(h, n));
    replay::Serialize(r, header_);
    std::uint32_t check = 0;
    r.U32(check);
    if (n < replay::kMagic.size() || r.Error() == CodecError::BadValue) return Refuse("not a Corvelane replay");
    // Another version may lay out even its header otherwise: the version is read first.
    if (r.Error() == CodecError::OtherVersion) return Refuse("made by another version of Corvelane");
    if (!r.Ok()) return Refuse("cut short after tick 0");
    const std::size_t headerBytes = replay::HeaderBytes(header_.version);
    if (check != replay::HeaderCheck(h, headerBytes - 4)) return Refuse("damaged at byte 0");
    if (header_.build != SimulationBuildId()) return Refuse("made by another version of Corvelane");
    if (!replay::HeaderInRange(header_)) return Refuse("damaged at byte 6");
    if (header_.world != world) return Refuse("recorded on a different level");

    // An older header is shorter: its first block starts within what was read.
    offset_ = headerBytes;
    length_ = ReadLength();
    if (std::fseek(file_, long(offset_), SEEK_SET) != 0) return Refuse(std::string("cannot be read: ") + std::strerror(errno));
    payload_.resize(replay::kMaxPayloadBytes);
    decoded_.resize(std::size_t(replay::kMaxBlockTicks) * header_.people);
    return true;
}

// The end block is the file's last bytes; it counts itself as checked only with the
// total it holds, so a block that checks out there is the end block of that many ticks.
std::uint32_t ReplayReader::ReadLength() {
    constexpr std::size_t EndBytes = replay::kBlockHeaderBytes + replay::kEndPayloadBytes;
    if (size_ < offset_ + EndBytes || std::fseek(file_, long(size_ - EndBytes), SEEK_SET) != 0) return 0;
    std::uint8_t bytes[EndBytes];
    if (std::fread(bytes, 1, EndBytes, file_) != EndBytes) return 0;
    const replay::BlockHead head = replay::DecodeHead(bytes);
    ByteReader r(std::span(bytes + replay::kBlockHeaderBytes, replay::kEndPayloadBytes));
    std::uint32_t total = 0;
    r.U32(total);
    const bool end = head.ticks == 0 && head.bytes == replay::kEndPayloadBytes && total <= replay::kMaxTicks;
    std::clearerr(file_);
    return end && head.check == replay::BlockCheck(total, head, bytes + replay::kBlockHeaderBytes) ? total : 0;
}

ReplayStatus ReplayReader::Next(PlayerInput* records) {
    if (!file_ && stopped_ == ReplayStatus::Tick) return Stop(ReplayStatus::Damaged, "no replay is open");
    if (stopped_ != ReplayStatus::Tick) return stopped_;
    if (nextTick_ == blockTicks_) {
        const ReplayStatus status = ReadBlock();
        if (status != ReplayStatus::Tick) return status;
    }
    std::memcpy(records, &decoded_[std::size_t(nextTick_) * header_.people], sizeof(PlayerInput) * header_.people);
    ++nextTick_;
    ++ticks_;
    return ReplayStatus::Tick;
}

ReplayReader::Mark ReplayReader::Here() const {
    Mark mark;
    mark.offset = offset_;
    mark.ticks = ticks_;
    std::copy(std::begin(tracks_), std::end(tracks_), std::begin(mark.tracks));
    return mark;
}

void ReplayReader::Seek(const Mark& mark) {
    if (!file_) return;
    offset_ = mark.offset;
    ticks_ = mark.ticks;
    std::copy(std::begin(mark.tracks), std::end(mark.tracks), std::begin(tracks_));
    blockTicks_ = nextTick_ = 0;
    stopped_ = ReplayStatus::Tick;
    message_.clear();
    if (std::fseek(file_, long(offset_), SEEK_SET) != 0) Unreadable();
}

ReplayStatus ReplayReader::Stop(ReplayStatus status, const std::string& what) {
    stopped_ = status;
    if (status != ReplayStatus::End) message_ = path_ + ": " + what;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    return status;
}

ReplayStatus ReplayReader::CutShort() { return Stop(ReplayStatus::CutShort, "cut short after tick " + std::to_string(ticks_)); }

ReplayStatus ReplayReader::Damaged(std::uint64_t at) {
    return Stop(ReplayStatus::Damaged, "damaged at byte " + std::to_string(at));
}

ReplayStatus ReplayReader::Unreadable() {
    return Stop(ReplayStatus::Damaged, std::string("cannot be read: ") + std::strerror(errno));
}

// A block that does not check out is the end of a recording cut short when nothing but
// zeros follows it (a file system may leave the unwritten tail of a file as zeros after a
// power cut); with anything else after it, the file is damaged there.
ReplayStatus ReplayReader::CutOrDamaged(std::uint64_t at, std::uint64_t zerosFrom) {
    return OnlyZerosFrom(zerosFrom) ? CutShort() : Damaged(at);
}

bool ReplayReader::OnlyZerosFrom(std::uint64_t at) {
    if (std::fseek(file_, long(at), SEEK_SET) != 0) return false;
    unsigned char chunk[4096];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file_);
        for (std::size_t i = 0; i < n; ++i)
            if (chunk[i]) return false;
        if (n < sizeof chunk) return !std::ferror(file_);
    }
}

// Reads, checks and decodes the block at offset_; Tick when it holds ticks.
ReplayStatus ReplayReader::ReadBlock() {
    const std::uint64_t at = offset_;
    std::uint8_t bytes[replay::kBlockHeaderBytes];
    const std::size_t n = std::fread(bytes, 1, sizeof bytes, file_);
    if (std::ferror(file_)) return Unreadable();
    if (n < sizeof bytes) return CutShort();

    const replay::BlockHead head = replay::DecodeHead(bytes);
    const bool end = head.ticks == 0;
    if (end ? head.bytes != replay::kEndPayloadBytes : head.bytes > replay::kMaxPayloadBytes) return CutOrDamaged(at, at);
    if (head.ticks > std::int64_t(replay::kMaxTicks) - ticks_) return CutOrDamaged(at, at);
    if (std::fread(payload_.data(), 1, head.bytes, file_) < head.bytes) {
        return std::ferror(file_) ? Unreadable() : CutShort();
    }
    offset_ = at + sizeof bytes + head.bytes;
    if (head.check != replay::BlockCheck(ticks_, head, payload_.data())) return CutOrDamaged(at, offset_);
    const std::span<const std::uint8_t> payload(payload_.data(), head.bytes);
    if (end) {
        // The recorded count must be what was read, and nothing may follow the end.
        ByteReader r(payload);
        std::uint32_t total;
        r.U32(total);
        if (total != ticks_) return Damaged(at);
        if (offset_ != size_) return Damaged(offset_);
        return Stop(ReplayStatus::End, "");
    }
    if (!replay::DecodePayload(payload, head.ticks, header_.people, tracks_, decoded_.data())) return Damaged(at);
    blockTicks_ = head.ticks;
    nextTick_ = 0;
    return ReplayStatus::Tick;
}
