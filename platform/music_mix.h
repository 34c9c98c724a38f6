#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/music_stream.h"

// Every loaded music with a fade gain of its own, added into the mix by the audio thread.
// Playing a music raises its gain to 1 and lowers every other one to 0 over the same
// time, so a change of music is a cross-fade in which the two gains always sum to at most
// 1: the mix is never louder, nor does it change faster, than the music itself. A music
// whose gain reaches 0 goes back to its start; one brought back while still fading out
// goes on from where it is.
class MusicMix {
public:
    explicit MusicMix(int rate) : rate_(rate) {}

    int Add(std::unique_ptr<MusicStream> stream);  // its handle
    double Seconds(int music);
    // Fades `music` in and the rest out over `fadeMs`; -1 fades all out.
    void Play(int music, int fadeMs);
    void SetVolume(float volume);  // 0..1, eased in over a few milliseconds
    // Adds `frames` stereo frames of music to `out`.
    void Mix(float* out, int frames);

private:
    struct Track {
        std::unique_ptr<MusicStream> stream;
        float gain = 0, target = 0, step = 0;  // step: gain per frame
    };
    const int rate_;
    std::mutex lock_;  // the audio thread mixes while the game changes what plays
    std::vector<Track> tracks_;
    float volume_ = 1, heardVolume_ = 1;
    std::vector<float> scratch_;
};
