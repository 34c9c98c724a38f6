// Writes generated sound: 16-bit PCM WAV for the effects, Ogg Vorbis for the music.
#pragma once

#include <string>

#include "tools/assetgen/synth.h"

namespace assetgen {

// Mono, 44.1 kHz, 16-bit little-endian PCM. Samples are in [-1, 1].
bool WriteWav(const std::string& path, const Samples& mono);
// Stereo Ogg Vorbis at the given quality (-0.1 to 1); the stream's serial number is fixed,
// so the same samples give the same bytes.
bool WriteOgg(const std::string& path, const Samples& left, const Samples& right, float quality);

}  // namespace assetgen
