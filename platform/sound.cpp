#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace {
constexpr int MaxEffectFileBytes = 16 << 20;
bool open = false;
std::vector<Mix_Chunk*> effects;
std::vector<Mix_Music*> musics;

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

// Loudness after the distance attenuation the mixer applies (255 is out of hearing).
float Heard(float loudness, int distance) { return loudness * (1.0f - distance / 255.0f); }

int ClampDistance(int d) { return d < 0 ? 0 : d > 255 ? 255 : d; }

void Place(int channel, float loudness, int angle, int distance) {
    Mix_Volume(channel, MixVolume(loudness));
    // Angle 0 at distance 0 removes the effect; the voice is then plain, centred stereo.
    Mix_SetPosition(channel, static_cast<Sint16>(((angle % 360) + 360) % 360),
                    static_cast<Uint8>(ClampDistance(distance)));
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

bool OpenSound() {
    if (open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); the game plays silently\n", SDL_GetError());
        return false;
    }
    // Asked first, so that a machine without any output device says so in one line,
    // without the audio library's own complaints about opening a device that is not there.
    // A driver that cannot list its devices (-1) is tried all the same.
    if (SDL_GetNumAudioDevices(0) == 0) {
        std::fprintf(stderr, "sound: no audio device (%s driver); the game plays silently\n",
                     SDL_GetCurrentAudioDriver());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: the audio device cannot be opened (%s); the game plays silently\n",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(SoundChannels);
    for (Voice& v : voices) v = Voice{};
    open = true;
    return true;
}

void CloseSound() {
    if (!open) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : effects) Mix_FreeChunk(c);
    for (Mix_Music* m : musics) Mix_FreeMusic(m);
    effects.clear();
    musics.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

bool SoundIsOpen() { return open; }

int LoadEffect(const char* path) {
    if (!open) return -1;
    SDL_RWops* rw = OpenRead(path);
    // An effect is decoded whole into memory: a file far larger than any short effect is
    // refused before it is read.
    if (rw && SDL_RWsize(rw) > MaxEffectFileBytes) {
        std::fprintf(stderr, "sound: %s: larger than %d MiB; played without it\n", path,
                     MaxEffectFileBytes >> 20);
        SDL_RWclose(rw);
        return -1;
    }
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        std::fprintf(stderr, "sound: %s: %s; played without it\n", path, rw ? Mix_GetError() : "cannot open");
        return -1;
    }
    effects.push_back(chunk);
    return static_cast<int>(effects.size()) - 1;
}

int LoadMusic(const char* path) {
    if (!open) return -1;
    SDL_RWops* rw = OpenRead(path);
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        std::fprintf(stderr, "sound: %s: %s; played without it\n", path, rw ? Mix_GetError() : "cannot open");
        return -1;
    }
    musics.push_back(music);
    return static_cast<int>(musics.size()) - 1;
}

double EffectSeconds(int effect) {
    if (effect < 0 || effect >= static_cast<int>(effects.size())) return 0.0;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 && rate > 0 ? static_cast<double>(effects[effect]->alen) / frameBytes / rate : 0.0;
}

double MusicSeconds(int music) {
    if (music < 0 || music >= static_cast<int>(musics.size())) return 0.0;
    const double s = Mix_MusicDuration(musics[music]);
    return s > 0 ? s : 0.0;
}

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
    Place(channel, loudness, angle, distance);
    voices[channel].loudness = Heard(loudness, ClampDistance(distance));
}

void StopVoice(int channel) {
    if (!open || channel < 0 || channel >= SoundChannels) return;
    Mix_HaltChannel(channel);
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

void PlayMusic(int music, int fadeMs) {
    if (!open) return;
    if (music < 0 || music >= static_cast<int>(musics.size())) {
        Mix_HaltMusic();
        return;
    }
    Mix_HaltMusic();
    static bool reported = false;
    if (Mix_FadeInMusic(musics[music], -1, fadeMs) != 0 && !reported) {
        std::fprintf(stderr, "sound: music cannot play: %s\n", Mix_GetError());
        reported = true;
    }
}

void SetEffectsVolume(float volume) {
    if (open) Mix_MasterVolume(MixVolume(volume));
}

void SetMusicVolume(float volume) {
    if (open) Mix_VolumeMusic(MixVolume(volume));
}
