#include "platform/music_stream.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int DecodeFrames = 1024;
// Enough decodes in a row without a sample to cover an end, a rewind and a hole or two;
// past that the file is taken to hold no more sound.
constexpr int MaxEmptyReads = 8;

size_t ReadRw(void* ptr, size_t size, size_t count, void* rw) {
    return SDL_RWread(static_cast<SDL_RWops*>(rw), ptr, size, count);
}
int SeekRw(void* rw, ogg_int64_t offset, int whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, whence) < 0 ? -1 : 0;
}
int CloseRw(void* rw) { return SDL_RWclose(static_cast<SDL_RWops*>(rw)); }
long TellRw(void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); }
}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(SDL_RWops* rw, int outRate, std::string& error) {
    std::unique_ptr<MusicStream> m(new MusicStream);
    const ov_callbacks callbacks = {ReadRw, SeekRw, CloseRw, TellRw};
    if (ov_open_callbacks(rw, &m->file_, nullptr, 0, callbacks) != 0) {
        SDL_RWclose(rw);
        m->file_ = OggVorbis_File{};
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&m->file_, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        error = "music must be mono or stereo";
        return nullptr;
    }
    if (info->rate < 8000 || info->rate > 192000) {
        error = "implausible sample rate " + std::to_string(info->rate);
        return nullptr;
    }
    m->channels_ = info->channels;
    m->rate_ = info->rate;
    m->convert_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                     AUDIO_F32SYS, 2, outRate);
    if (!m->convert_) {
        error = SDL_GetError();
        return nullptr;
    }
    m->interleaved_.resize(static_cast<std::size_t>(DecodeFrames) * m->channels_);
    return m;
}

MusicStream::~MusicStream() {
    if (convert_) SDL_FreeAudioStream(convert_);
    ov_clear(&file_);  // also closes the file through CloseRw
}

double MusicStream::Seconds() {
    const double s = ov_time_total(&file_, -1);
    return s > 0 ? s : 0.0;
}

bool MusicStream::Decode() {
    while (emptyReads_ < MaxEmptyReads) {
        float** planes = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file_, &planes, DecodeFrames, &section);
        if (frames > 0) {
            // A chained file may switch to a part of another layout or rate: not ours.
            const vorbis_info* info = ov_info(&file_, section);
            if (!info || info->channels != channels_ || info->rate != rate_) return false;
            for (long f = 0; f < frames; ++f)
                for (int c = 0; c < channels_; ++c) interleaved_[f * channels_ + c] = planes[c][f];
            emptyReads_ = 0;
            return SDL_AudioStreamPut(convert_, interleaved_.data(),
                                      static_cast<int>(frames * channels_ * sizeof(float))) == 0;
        }
        ++emptyReads_;
        if (frames == 0 && ov_pcm_seek(&file_, 0) != 0) return false;  // the end: round again
        if (frames < 0 && frames != OV_HOLE) return false;
    }
    return false;
}

void MusicStream::Read(float* out, int frames) {
    const int frameBytes = 2 * sizeof(float);
    while (frames > 0) {
        const int ready = SDL_AudioStreamAvailable(convert_) / frameBytes;
        if (ready == 0) {
            if (!broken_ && Decode()) continue;
            broken_ = true;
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
    SDL_AudioStreamClear(convert_);
    if (ov_pcm_seek(&file_, 0) != 0) broken_ = true;
    emptyReads_ = 0;
}
