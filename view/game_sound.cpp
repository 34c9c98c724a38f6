#include "view/game_sound.h"

#include <algorithm>
#include <cmath>

#include "program/view.h"
#include "view/screen.h"
#include "sim/sim_state.h"
#include "platform/sound.h"

namespace {
struct EffectFile {
    const char* path;
    float loudness;  // 0..1, before distance and volume
};

// In SoundId order.
constexpr EffectFile kEffects[SoundIdCount] = {
    {"ResourceART\\Sounds\\plasma0.wav", 0.6f},
    {"ResourceART\\Sounds\\plasma1.wav", 0.65f},
    {"ResourceART\\Sounds\\plasma2.wav", 0.7f},
    {"ResourceART\\Sounds\\plasma3.wav", 0.75f},
    {"ResourceART\\Sounds\\plasma_charged.wav", 0.9f},
    {"ResourceART\\Sounds\\bomb.wav", 0.7f},
    {"ResourceART\\Sounds\\missile.wav", 0.8f},
    {"ResourceART\\Sounds\\burst.wav", 0.6f},
    {"ResourceART\\Sounds\\explosion.wav", 1.0f},
    {"ResourceART\\Sounds\\hit.wav", 0.7f},
    {"ResourceART\\Sounds\\hit_player.wav", 0.9f},
    {"ResourceART\\Sounds\\crash.wav", 1.0f},
    {"ResourceART\\Sounds\\pickup.wav", 0.7f},
    {"ResourceART\\Sounds\\countdown.wav", 0.6f},
    {"ResourceART\\Sounds\\start.wav", 0.8f},
    {"ResourceART\\Sounds\\respawn.wav", 0.7f},
    {"ResourceART\\Sounds\\menu_hover.wav", 0.3f},
    {"ResourceART\\Sounds\\menu_click.wav", 0.5f},
};

// The engine at four speeds, slowest first, and the speeds where one gives way to the next.
constexpr const char* kEngineFiles[] = {
    "ResourceART\\Sounds\\engine0.wav", "ResourceART\\Sounds\\engine1.wav",
    "ResourceART\\Sounds\\engine2.wav", "ResourceART\\Sounds\\engine3.wav"};
constexpr int EngineVariants = 4;
constexpr float kEngineSpeeds[EngineVariants - 1] = {0.45f, 0.8f, 1.3f};

// Every voice at this share of its loudness, so that a few loud ones together still fit
// in the mix without clipping.
constexpr float Headroom = 0.5f;
// At most this many voices of one sound at once: a dozen craft bumping into each other
// are a few hits, not a roar that drowns everything else.
constexpr int MaxVoicesPerSound = 4;

// A sound this far away is heard at half its loudness, twice as far at a third.
constexpr float HalfLoudDistance = 150.0f;
// A hover right after a click is the pointer resting on the menu that the click opened.
constexpr int QuietHoverTicks = 10;

// What the sound side keeps while it runs: whether it is on, the loaded sounds, the
// music playing, the engine's loop and the ticks since the menu's last click.
struct Mixer {
    bool on = false;
    int effectHandles[SoundIdCount] = {};
    int engineHandles[EngineVariants] = {};
    int musicCalm = -1, musicDrive = -1;
    int currentMusic = -2;  // none chosen yet
    int engineChannel = -1;
    int engineVariant = -1;
    float engineLoudness = 0;
    int ticksSinceClick = QuietHoverTicks;
};
Mixer mixer;

// Direction (degrees, 0 ahead, 90 right) and mixer distance (0..255) of a point.
void Locate(const Camera& camera, Vec3 point, int& angle, int& distance) {
    const Vec3 rel = point - camera.eye;
    const float d = Length(rel);
    const Vec3 forward = camera.target - camera.eye;
    const float fl = Length(forward);
    angle = 0;
    if (d > 0.001f && fl > 0.001f) {
        const Vec3 f = forward * (1.0f / fl);
        const Vec3 right = Cross(f, camera.up);
        const float rl = Length(right);
        const float x = rl > 0.001f ? Dot(rel, right) / rl : 0.0f;
        angle = static_cast<int>(std::lround(std::atan2(x, Dot(rel, f)) * 57.29578f));
    }
    // Inverse-distance fall-off: the mixer's distance 255 is out of hearing.
    const float heard = 1.0f / (1.0f + d / HalfLoudDistance);
    distance = std::clamp(static_cast<int>(std::lround(255.0f * (1.0f - heard))), 0, 255);
}

// How this machine hears a recorded sound: a craft's own sound at the listener when the
// view follows that craft.
SoundEvent AsHeard(const SoundEvent& e, int viewedCraft) {
    const bool own = e.craft >= 0 && (e.craft == viewedCraft || e.alsoCraft == viewedCraft);
    return own ? SoundEvent{e.ownId, Vec3(), true} : e;
}

void PlayEvents(const SimState& s, const View& v) {
    ++mixer.ticksSinceClick;
    SoundEvent heard[MaxSoundEvents];
    const int count = HeardSounds(s.sounds, menuSounds, v.ViewedCraft(s), heard);
    for (int i = 0; i < count; ++i) {
        const SoundEvent& e = heard[i];
        if (e.id == SoundMenuClick) mixer.ticksSinceClick = 0;
        if (e.id == SoundMenuHover && mixer.ticksSinceClick < QuietHoverTicks) continue;
        if (VoicesOf(mixer.effectHandles[e.id]) >= MaxVoicesPerSound) continue;
        int angle = 0, distance = 0;
        if (!e.here) Locate(v.ViewCamera(s), e.position, angle, distance);
        PlayEffect(mixer.effectHandles[e.id], Headroom * kEffects[e.id].loudness, angle, distance, false);
    }
}

void UpdateEngine(const SimState& s, const View& v) {
    const Craft& player = s.crafts[v.ViewedCraft(s)];
    if (s.gameState != Playing || player.IsDead()) {
        StopVoice(mixer.engineChannel);
        mixer.engineChannel = -1;
        mixer.engineVariant = -1;
        return;
    }
    const float speed = Length(player.velocity);
    int variant = 0;
    while (variant < EngineVariants - 1 && speed >= kEngineSpeeds[variant]) ++variant;
    // Louder above cruising speed: boosting is heard.
    const float loudness = Headroom * (0.2f + 0.3f * std::clamp((speed - 0.5f) / 1.5f, 0.0f, 1.0f));
    if (variant != mixer.engineVariant || !VoicePlays(mixer.engineChannel, mixer.engineHandles[variant])) {
        StopVoice(mixer.engineChannel);
        mixer.engineChannel = PlayEffect(mixer.engineHandles[variant], loudness, 0, 0, true);
        mixer.engineVariant = variant;
        mixer.engineLoudness = loudness;
    } else if (std::fabs(loudness - mixer.engineLoudness) > 0.01f) {
        SetVoice(mixer.engineChannel, loudness, 0, 0);
        mixer.engineLoudness = loudness;
    }
}

void UpdateMusic(const SimState& s) {
    const int wanted = s.gameState == Playing && !screen.menuOpen ? mixer.musicDrive : mixer.musicCalm;
    if (wanted == mixer.currentMusic) return;
    PlayMusic(wanted, 800);
    mixer.currentMusic = wanted;
}
}  // namespace

SoundRequests menuSounds;

int HeardSounds(const SoundRequests& requests, const SoundRequests& menu, int viewedCraft, SoundEvent* heard) {
    int count = 0;
    for (const SoundRequests* list : {&requests, &menu}) {
        for (int i = 0; i < list->count && count < MaxSoundEvents; ++i) {
            const SoundEvent e = AsHeard(list->events[i], viewedCraft);
            if (!JoinsPlayed(e, heard, count)) heard[count++] = e;
        }
    }
    return count;
}

bool StartSound(int effects, int music) {
    if (mixer.on) return true;
    if (!OpenSound()) return false;
    for (int i = 0; i < SoundIdCount; ++i) mixer.effectHandles[i] = LoadEffect(kEffects[i].path);
    for (int i = 0; i < EngineVariants; ++i) mixer.engineHandles[i] = LoadEffect(kEngineFiles[i]);
    mixer.musicCalm = LoadMusic("ResourceART\\Sounds\\music_calm.ogg");
    mixer.musicDrive = LoadMusic("ResourceART\\Sounds\\music_drive.ogg");
    mixer.currentMusic = -2;
    mixer.engineChannel = mixer.engineVariant = -1;
    mixer.ticksSinceClick = QuietHoverTicks;
    menuSounds.Clear();
    ApplySoundVolumes(effects, music);
    mixer.on = true;
    return true;
}

void StopSound() {
    if (!mixer.on) return;
    mixer.on = false;
    menuSounds.Clear();
    CloseSound();
}

void PlayTickSounds(SimState& s, const View& v) {
    if (mixer.on) {
        PlayEvents(s, v);
        UpdateEngine(s, v);
        UpdateMusic(s);
    }
    s.sounds.Clear();
    menuSounds.Clear();
}

void ApplySoundVolumes(int effects, int music) {
    SetEffectsVolume(effects / 10.0f);
    SetMusicVolume(music / 10.0f);
}
