#pragma once

// A look-ahead peak limiter for the final stereo mix. The mixer adds every voice and the
// music without clipping (floating-point samples), so a loud moment can sum past full
// scale; the limiter lowers the gain just before such a peak and lets it come back slowly
// afterwards, so no sample leaves it above the ceiling and quiet play passes unchanged.
// The output is delayed by the look-ahead (a millisecond and a half).
class SoundLimiter {
public:
    static constexpr float Ceiling = 0.89f;  // about -1 dB below full scale
    static constexpr int LookAhead = 64;     // frames

    explicit SoundLimiter(int rate);
    // Limits `frames` interleaved stereo frames in place.
    void Process(float* samples, int frames);

private:
    float attack_;   // per-frame share of the way to a lower gain
    float release_;  // per-frame share of the way back up
    float gain_ = 1.0f;
    // The last LookAhead frames and the gain each of them needs, as rings.
    float delayed_[2 * LookAhead] = {};
    float needed_[LookAhead];
    int at_ = 0;
};
