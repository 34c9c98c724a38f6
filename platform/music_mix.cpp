/*
 * Mixes several music streams into one stereo buffer, crossfading between them and easing the
 * master volume. Each track's gain moves toward its target by step every frame, and Play sets one
 * target to 1 and all others to 0. Every method takes lock_, so Mix can run on a different thread
 * from the others.
 */
#include "platform/music_mix.h"

#include <algorithm>

namespace {
// A volume change is eased in over about this many frames.
constexpr float VolumeEaseFrames = 400.0f;
}  // namespace

int MusicMix::Add(std::unique_ptr<MusicStream> stream) {
    const std::lock_guard<std::mutex> hold(lock_);
    tracks_.push_back(Track{std::move(stream)});
    // The index is the track's handle; tracks are never removed, so it stays valid.
    return static_cast<int>(tracks_.size()) - 1;
}

double MusicMix::Seconds(int music) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (music < 0 || music >= static_cast<int>(tracks_.size())) return 0.0;
    return tracks_[music].stream->Seconds();
}

void MusicMix::Play(int music, int fadeMs) {
    const std::lock_guard<std::mutex> hold(lock_);
    // step is the gain change per frame: fadeMs 500 at rate 48000 gives 1/24000, a full fade in
    // half a second. Zero fades switch at once, and an out-of-range music fades every track out.
    const float step = fadeMs > 0 ? 1000.0f / (static_cast<float>(fadeMs) * rate_) : 1.0f;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        tracks_[i].target = i == music ? 1.0f : 0.0f;
        tracks_[i].step = step;
    }
}

void MusicMix::SetVolume(float volume) {
    const std::lock_guard<std::mutex> hold(lock_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // With no music sounding there is nothing to ease: the next one starts at the new volume.
    if (std::none_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.gain > 0.0f; }))
        heardVolume_ = volume_;
}

void MusicMix::Mix(float* out, int frames) {
    const std::lock_guard<std::mutex> hold(lock_);
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    const float startVolume = heardVolume_;
    for (Track& t : tracks_) {
        // Silent tracks are not read, so they do not move on.
        if (t.gain <= 0.0f && t.target <= 0.0f) continue;
        t.stream->Read(scratch_.data(), frames);
        // Each track starts from the same volume, so all tracks hear the same ramp in one buffer.
        float volume = startVolume;
        for (int f = 0; f < frames; ++f) {
            t.gain = t.gain < t.target ? std::min(t.gain + t.step, t.target) : std::max(t.gain - t.step, t.target);
            // Closes 1/400 of the remaining gap each frame: easing from 0 toward 1 reaches about
            // 0.63 after 400 frames.
            volume += (volume_ - volume) / VolumeEaseFrames;
            const float g = t.gain * volume;
            // Samples are added into out, so the caller must clear it first.
            out[2 * f] += scratch_[2 * f] * g;
            out[2 * f + 1] += scratch_[2 * f + 1] * g;
        }
        heardVolume_ = volume;
        // A track that has faded fully out rewinds, so its next Play starts from the beginning.
        if (t.gain <= 0.0f && t.target <= 0.0f) t.stream->Rewind();
    }
}
