#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

// One Ogg Vorbis music file decoded while it plays, converted to the mixer's rate in
// stereo floating-point frames, and looping: at its end it goes on from its start. Part of
// the sound wrapper; the music mix calls Read from the audio thread.
class MusicStream {
public:
    // Reads the whole file from `rw`, which it then closes. Null, with `error` set, when the
    // file is larger than MaxBytes, not Ogg Vorbis, or has more than two channels or an
    // implausible rate.
    static constexpr std::size_t MaxBytes = std::size_t(64) << 20;
    static std::unique_ptr<MusicStream> Open(SDL_RWops* rw, int outRate, std::string& error);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    double Seconds();
    // Writes `frames` stereo frames into `out`. A file that stops yielding sound (damaged
    // past a point, nothing left after a rewind) is from then on silence.
    void Read(float* out, int frames);
    // Back to the start, for the next time the music is played.
    void Rewind();

private:
    MusicStream() = default;
    // Decodes one more piece into the converter; false once the file is spent for good.
    bool Decode();

    std::vector<unsigned char> bytes_;  // the whole file: the decoder reads it in place
    stb_vorbis* file_ = nullptr;
    SDL_AudioStream* convert_ = nullptr;
    int channels_ = 0;
    unsigned rate_ = 0;
    bool broken_ = false;
    int emptyReads_ = 0;  // decodes in a row that gave no sound
    std::vector<float> interleaved_;
};
