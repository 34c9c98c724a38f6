#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/music_mix.h"
#include "platform/sound_limiter.h"

namespace {
constexpr int MixRate = 44100;
constexpr int MaxEffectFileBytes = 16 << 20;
// A voice that stops before its end fades out over this long instead of breaking off.
constexpr int StopFadeMs = 15;
bool open = false;
std::vector<Mix_Chunk*> effects;
// The mix is made in floating point, so voices add up past full scale without harm until
// the limiter brings the sum back below it; the music is mixed by our own cross-fader.
std::unique_ptr<MusicMix> music;
std::unique_ptr<SoundLimiter> limiter;

void SDLCALL MixMusic(void*, Uint8* stream, int bytes) {
    music->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
void SDLCALL LimitMix(void*, Uint8* stream, int bytes) {
    limiter->Process(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// What each channel was last started with, to find the quietest voice.
struct Voice {
    int effect = -1;
    float loudness = 0;  // after distance
};
Voice voices[SoundChannels];

int MixVolume(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// Loudness after the distance attenuation (255 is out of hearing).
float Heard(float loudness, int distance) { return loudness * (1.0f - distance / 255.0f); }

int ClampDistance(int d) { return d < 0 ? 0 : d > 255 ? 255 : d; }

// Sets a channel's volume from the voice's heard loudness and pans it by its direction:
// straight ahead or behind it is centred, at 90 degrees it is in the right ear alone, at
// 270 in the left. (Done here rather than by the mixer's positional effect, which places
// every floating-point voice on the right.)
void Place(int channel, float loudness, int angle, int distance) {
    Mix_Volume(channel, MixVolume(Heard(loudness, distance)));
    const float side = std::sin(static_cast<float>(angle) * 0.017453293f);  // -1 left .. 1 right
    const auto ear = [](float share) { return static_cast<Uint8>(std::lround(255 * std::clamp(share, 0.0f, 1.0f))); };
    Mix_SetPanning(channel, ear(1 - side), ear(1 + side));
}

// A channel for a new voice of heard loudness `heard`: a silent one, or the quietest
// voice if it is quieter than the new one; -1 when the new voice should be dropped.
int FreeChannel(float heard) {
    const int idle = Mix_GroupAvailable(-1);
    if (idle >= 0) return idle;
    int quietest = 0;
    for (int c = 1; c < SoundChannels; ++c)
        if (voices[c].loudness < voices[quietest].loudness) quietest = c;
    if (voices[quietest].loudness >= heard) return -1;
    Mix_HaltChannel(quietest);
    return quietest;
}

// Opens a file the way every game file is opened (backslashes, any case).
SDL_RWops* OpenRead(const char* path) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return nullptr;
    return SDL_RWFromFP(f, SDL_TRUE);
}
}  // namespace

bool OpenSound(std::string& error) {
    if (open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    // Asked first, so that a machine without any output device says so in one line,
    // without the audio library's own complaints about opening a device that is not there.
    // A driver that cannot list its devices (-1) is tried all the same.
    if (SDL_GetNumAudioDevices(0) == 0) {
        error = std::string("no audio device (") + SDL_GetCurrentAudioDriver() + " driver)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // No changes allowed: whatever the device takes, the mixer works in 32-bit float stereo
    // at MixRate and the audio library converts.
    if (Mix_OpenAudioDevice(MixRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        error = std::string("the audio device cannot be opened (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SoundChannels);
    for (Voice& v : voices) v = Voice{};
    music = std::make_unique<MusicMix>(MixRate);
    limiter = std::make_unique<SoundLimiter>(MixRate);
    Mix_HookMusic(MixMusic, nullptr);
    Mix_SetPostMix(LimitMix, nullptr);
    open = true;
    return true;
}

void CloseSound() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();  // the audio thread has stopped: nothing mixes any more
    for (Mix_Chunk* c : effects) Mix_FreeChunk(c);
    effects.clear();
    music.reset();
    limiter.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

bool SoundIsOpen() { return open; }

int LoadEffect(const char* path, std::string& error) {
    if (!open) return -1;
    SDL_RWops* rw = OpenRead(path);
    // An effect is decoded whole into memory: a file far larger than any short effect is
    // refused before it is read.
    if (rw && SDL_RWsize(rw) > MaxEffectFileBytes) {
        error = std::string(path) + ": larger than " + std::to_string(MaxEffectFileBytes >> 20) + " MiB";
        SDL_RWclose(rw);
        return -1;
    }
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = std::string(path) + ": " + (rw ? Mix_GetError() : "cannot open");
        return -1;
    }
    effects.push_back(chunk);
    return static_cast<int>(effects.size()) - 1;
}

int LoadMusic(const char* path, std::string& error) {
    if (!open) return -1;
    SDL_RWops* rw = OpenRead(path);
    std::string why = "cannot open";
    std::unique_ptr<MusicStream> stream = rw ? MusicStream::Open(rw, MixRate, why) : nullptr;
    if (!stream) {
        error = std::string(path) + ": " + why;
        return -1;
    }
    return music->Add(std::move(stream));
}

double EffectSeconds(int effect) {
    if (effect < 0 || effect >= static_cast<int>(effects.size())) return 0.0;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 && rate > 0 ? static_cast<double>(effects[effect]->alen) / frameBytes / rate : 0.0;
}

double MusicSeconds(int handle) { return open ? music->Seconds(handle) : 0.0; }

int PlayEffect(int effect, float loudness, int angle, int distance, bool loop) {
    if (!open || effect < 0 || effect >= static_cast<int>(effects.size())) return -1;
    distance = ClampDistance(distance);
    const float heard = Heard(loudness, distance);
    const int channel = FreeChannel(heard);
    if (channel < 0) return -1;
    // The channel is idle, so its volume and position are set before the first sample.
    Place(channel, loudness, angle, distance);
    if (Mix_PlayChannel(channel, effects[effect], loop ? -1 : 0) < 0) return -1;
    voices[channel] = Voice{effect, heard};
    return channel;
}

void SetVoice(int channel, float loudness, int angle, int distance) {
    if (!open || channel < 0 || channel >= SoundChannels) return;
    distance = ClampDistance(distance);
    Place(channel, loudness, angle, distance);
    voices[channel].loudness = Heard(loudness, distance);
}

void StopVoice(int channel) {
    if (!open || channel < 0 || channel >= SoundChannels) return;
    Mix_FadeOutChannel(channel, StopFadeMs);
}

bool VoicePlays(int channel, int effect) {
    if (!open || channel < 0 || channel >= SoundChannels) return false;
    return Mix_Playing(channel) && voices[channel].effect == effect;
}

int VoicesOf(int effect) {
    if (!open || effect < 0) return 0;
    int n = 0;
    for (int c = 0; c < SoundChannels; ++c) n += voices[c].effect == effect && Mix_Playing(c);
    return n;
}

void PlayMusic(int handle, int fadeMs) {
    if (open) music->Play(handle, fadeMs);
}

void SetEffectsVolume(float volume) {
    if (open) Mix_MasterVolume(MixVolume(volume));
}

void SetMusicVolume(float volume) {
    if (open) music->SetVolume(volume);
}
