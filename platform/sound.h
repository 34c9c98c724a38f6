#pragma once

#include <string>

// The small layer over the audio mixer: the only place that knows it. Effects play on a
// fixed set of channels, music streams from its files and cross-fades at every change,
// and a limiter keeps the sum of it all below full scale. Every call is safe when the
// mixer is not open (no audio device): it does nothing and reports failure.

constexpr int SoundChannels = 32;

// Opens the default audio device (44.1 kHz stereo, mixed in 32-bit float) with
// SoundChannels channels.
// False, with `error` saying why, when there is no device or it cannot be opened.
bool OpenSound(std::string& error);
void CloseSound();
bool SoundIsOpen();

// Loads a WAV effect or an Ogg Vorbis music file (mono or stereo; it is decoded as it
// plays). A handle of 0 or more, or -1 with `error` naming the file and why, when it is
// missing or cannot be decoded (when the mixer is not open, -1 and `error` untouched). Handles stay valid until
// CloseSound, which frees them all.
int LoadEffect(const char* path, std::string& error);
int LoadMusic(const char* path, std::string& error);
// Length in seconds; 0 for an invalid handle.
double EffectSeconds(int effect);
double MusicSeconds(int music);

// Starts an effect once (or looping for ever) at `loudness` (0..1), from the direction
// `angle` (degrees, 0 ahead, 90 to the right) at `distance` (0 near .. 255 far). When
// every channel is busy the quietest voice is stopped for it, unless the new voice would be
// the quietest. The channel, or -1 when nothing was started.
int PlayEffect(int effect, float loudness, int angle, int distance, bool loop);
// Moves a playing voice (the engine loop): new loudness, direction and distance.
void SetVoice(int channel, float loudness, int angle, int distance);
// Fades the voice out within a few milliseconds: a loop cut off mid-wave would click.
void StopVoice(int channel);
// True while the channel plays `effect`.
bool VoicePlays(int channel, int effect);
// How many channels are playing `effect` just now.
int VoicesOf(int effect);

// Plays `music` looping for ever, cross-faded over `fadeMs` from whatever played before
// (from silence at first); -1 fades the music out. A music faded out starts from its
// beginning when it is played again; one brought back during its fade goes on.
void PlayMusic(int music, int fadeMs);

// The two volumes, each 0 (silent) to 1: every effect voice together, and the music.
void SetEffectsVolume(float volume);
void SetMusicVolume(float volume);
