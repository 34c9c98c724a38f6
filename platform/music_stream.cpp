/*
 * Opens an Ogg Vorbis file held whole in memory, checks it and sets up a converter to stereo float
 * at the output rate. Read takes converted frames and, when the converter runs dry, Decode feeds
 * it another piece of up to DecodeFrames frames. Decode seeks back to the start whenever the
 * decoder yields nothing, which is how the music loops. Rewind empties the converter and seeks to
 * the start; once broken_ is set, Read only writes silence.
 */
#include "platform/music_stream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int DecodeFrames = 1024;
// Enough decodes in a row without a sample to cover an end, a rewind and a hole or two;
// past that the file is taken to hold no more sound.
constexpr int MaxEmptyReads = 8;

// The whole of `rw`, which is then closed; false when it is larger than `limit` or cannot
// be read.
bool ReadAll(SDL_RWops* rw, std::size_t limit, std::vector<unsigned char>& bytes) {
    const Sint64 size = SDL_RWsize(rw);
    // An empty file or an unknown size (-1) counts as unreadable; the stream is closed on every
    // path.
    bool read = size > 0 && std::uint64_t(size) <= limit;
    if (read) {
        bytes.resize(std::size_t(size));
        read = SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(rw);
    return read;
}
}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(SDL_RWops* rw, int outRate, std::string& error) {
    std::unique_ptr<MusicStream> m(new MusicStream);
    if (!ReadAll(rw, MaxBytes, m->bytes_)) {
        error = "cannot be read whole, or larger than music can be";
        return nullptr;
    }
    int failure = 0;
    // The decoder reads m->bytes_ in place, so those bytes must stay with the stream while file_
    // is open. On any early return below, the destructor frees whatever was already opened.
    m->file_ = stb_vorbis_open_memory(m->bytes_.data(), int(m->bytes_.size()), &failure, nullptr);
    if (!m->file_) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(m->file_);
    if (info.channels < 1 || info.channels > 2) {
        error = "music must be mono or stereo";
        return nullptr;
    }
    if (info.sample_rate < 8000 || info.sample_rate > 192000) {
        error = "implausible sample rate " + std::to_string(info.sample_rate);
        return nullptr;
    }
    m->channels_ = info.channels;
    m->rate_ = info.sample_rate;
    m->convert_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), static_cast<int>(info.sample_rate),
                                     AUDIO_F32SYS, 2, outRate);
    if (!m->convert_) {
        error = SDL_GetError();
        return nullptr;
    }
    // One decode buffer of DecodeFrames frames in the file's own channel count: 2048 floats for
    // stereo.
    m->interleaved_.resize(static_cast<std::size_t>(DecodeFrames) * m->channels_);
    return m;
}

MusicStream::~MusicStream() {
    if (convert_) SDL_FreeAudioStream(convert_);
    if (file_) stb_vorbis_close(file_);
}

double MusicStream::Seconds() {
    const double s = stb_vorbis_stream_length_in_seconds(file_);
    return s > 0 ? s : 0.0;
}

bool MusicStream::Decode() {
    // emptyReads_ carries across calls and is reset by any sound, so a normal end costs one empty
    // read and one seek before the next piece.
    while (emptyReads_ < MaxEmptyReads) {
        const int frames = stb_vorbis_get_samples_float_interleaved(file_, channels_, interleaved_.data(),
                                                                    static_cast<int>(interleaved_.size()));
        if (frames > 0) {
            emptyReads_ = 0;
            return SDL_AudioStreamPut(convert_, interleaved_.data(),
                                      static_cast<int>(frames * channels_ * sizeof(float))) == 0;
        }
        // The end, or a part that cannot be decoded: round again from the start.
        ++emptyReads_;
        if (!stb_vorbis_seek_start(file_)) return false;
    }
    return false;
}

void MusicStream::Read(float* out, int frames) {
    const int frameBytes = 2 * sizeof(float);
    while (frames > 0) {
        // frameBytes is 8, one left and one right float per frame.
        const int ready = SDL_AudioStreamAvailable(convert_) / frameBytes;
        if (ready == 0) {
            if (!broken_ && Decode()) continue;
            broken_ = true;
            // The rest of the request is filled with silence.
            std::memset(out, 0, static_cast<std::size_t>(frames) * frameBytes);
            return;
        }
        const int n = std::min(ready, frames);
        const int got = SDL_AudioStreamGet(convert_, out, n * frameBytes) / frameBytes;
        if (got <= 0) {
            broken_ = true;
            continue;
        }
        out += 2 * got;
        frames -= got;
    }
}

void MusicStream::Rewind() {
    if (broken_) return;
    // Clearing drops frames already converted from the old position, which would otherwise play
    // before the start.
    SDL_AudioStreamClear(convert_);
    if (!stb_vorbis_seek_start(file_)) broken_ = true;
    emptyReads_ = 0;
}
