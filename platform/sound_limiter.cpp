#include "platform/sound_limiter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

SoundLimiter::SoundLimiter(int rate)
    // Most of the way down within the look-ahead; back up over about a fifth of a second.
    : attack_(1.0f - std::exp(-4.0f / LookAhead)), release_(1.0f - std::exp(-1.0f / (0.2f * rate))) {
    std::fill(std::begin(needed_), std::end(needed_), 1.0f);
}

void SoundLimiter::Process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* s = samples + 2 * f;
        const float peak = std::max(std::fabs(s[0]), std::fabs(s[1]));
        // at_ holds the oldest frame: the one that leaves now, replaced by the new one.
        const float outL = delayed_[2 * at_], outR = delayed_[2 * at_ + 1];
        const float outNeeds = needed_[at_];
        delayed_[2 * at_] = s[0];
        delayed_[2 * at_ + 1] = s[1];
        needed_[at_] = peak > Ceiling ? Ceiling / peak : 1.0f;
        at_ = (at_ + 1) % LookAhead;

        // The gain heads for the lowest need among the frames still to come out, so it is
        // already down when their peak arrives.
        float target = outNeeds;
        for (float n : needed_) target = std::min(target, n);
        gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
        // Whatever the smoothing left, the frame leaving now never passes the ceiling.
        const float g = std::min(gain_, outNeeds);
        s[0] = outL * g;
        s[1] = outR * g;
    }
}
