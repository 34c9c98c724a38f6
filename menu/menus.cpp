#include "menu/menu.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "sim/combat/skirmish_pilot.h"
#include "view/game_sound.h"
#include "program/settings.h"
#include "menu/input_menu.h"
#include "machine/video_mode.h"
#include "platform/window.h"
#include "view/screen.h"

namespace {
void Resume(int) { CloseMenu(); }
// Weighed against the game and this machine's view after the pointer pass.
void Forfeit(int) { menus.forfeitChosen = true; }
// Ends the main loop, and with it the program, with exit status 0.
void Quit(int) { PostQuitMessage(0); }

// Switches between Classic and Skirmish for the next round and keeps the choice in the
// settings file.
void SwitchMode(int) {
    settings.gameMode = settings.gameMode == 1 ? 0 : 1;
    SaveSettings();
}
void ModeLabel(int, char* label, std::size_t size) {
    std::snprintf(label, size, "Mode: %s", settings.gameMode == 1 ? "Skirmish" : "Classic");
}

// Steps the Skirmish pilots' skill for the next round (Rookie, Veteran, Ace, and round
// again) and keeps it in the settings file.
void SwitchSkill(int) {
    settings.pilotSkill = (settings.pilotSkill + 1) % PilotSkillLevels;
    SaveSettings();
}
void SkillLabel(int, char* label, std::size_t size) {
    std::snprintf(label, size, "Skill: %s", PilotSkillName(settings.pilotSkill));
}

// Turns the keeping of every game's replay on or off, from the next game on.
void SwitchKeepReplays(int) {
    settings.keepReplays = settings.keepReplays ? 0 : 1;
    SaveSettings();
}
void KeepReplaysLabel(int, char* label, std::size_t size) {
    std::snprintf(label, size, "Replays: %s", settings.keepReplays ? "on" : "off");
}

// One step of a volume (0..10): heard at once and kept in "options.cfg".
void ChangeVolume(std::int32_t& volume, int step) {
    volume = std::clamp(volume + step, 0, 10);
    ApplySoundVolumes(settings.sfxVolume, settings.musicVolume);
    SaveSettings();
}
void ChangeEffectsVolume(int step) { ChangeVolume(settings.sfxVolume, step); }
void ChangeMusicVolume(int step) { ChangeVolume(settings.musicVolume, step); }
// The volume buttons show the level they change: "sfx+ 7", "music- 3".
void EffectsLabel(int step, char* label, std::size_t size) {
    std::snprintf(label, size, "sfx%c %d", step > 0 ? '+' : '-', settings.sfxVolume);
}
void MusicLabel(int step, char* label, std::size_t size) {
    std::snprintf(label, size, "music%c %d", step > 0 ? '+' : '-', settings.musicVolume);
}
}  // namespace

Menus menus;

int MainMenu::Build() {
    Menu::Build();
    Add(50, 400, "Resume", Resume, 0);
    if (!menus.replayMenus) Add(50, 350, "Forfeit", Forfeit, 0);
    Add(500, 400, "Options", ShowMenu, 2);
    Add(500, 350, "Quit", Quit, 0);
    if (!menus.replayMenus) Add(300, 300, "Net game", ShowMenu, 6);
    if (!menus.replayMenus) Add(300, 250, "Replays", ShowReplays, 0);
    return 1;
}

int OptionsMenu::Build() {
    Menu::Build();
    Add(50, 400, "Video", ShowMenu, 3);
    Add(50, 350, "Input", ShowMenu, 5);
    Add(500, 400, "Sound", ShowMenu, 4);
    Add(500, 350, "Back", ShowMenu, 1);
    Add(300, 300, "Mode", SwitchMode, 0, ModeLabel);
    Add(300, 250, "Skill", SwitchSkill, 0, SkillLabel);
    Add(300, 200, "Replays", SwitchKeepReplays, 0, KeepReplaysLabel);
    return 1;
}

int VideoMenu::Build() {
    Menu::Build();
    Add(50, 400, "Res+", StepScreenSize, 1);
    Add(50, 350, "Res-", StepScreenSize, -1);
    Add(500, 400, "Toggle FS", ToggleFullScreen, 0);
    Add(500, 350, "Back", ShowMenu, 2);
    Add(250, 280, "", nullptr, 0, VideoModeLabel);
    return 1;
}

int SoundMenu::Build() {
    Menu::Build();
    Add(50, 400, "sfx+", ChangeEffectsVolume, 1, EffectsLabel);
    Add(50, 350, "sfx-", ChangeEffectsVolume, -1, EffectsLabel);
    Add(500, 400, "music+", ChangeMusicVolume, 1, MusicLabel);
    Add(500, 350, "music-", ChangeMusicVolume, -1, MusicLabel);
    Add(300, 300, "Back", ShowMenu, 2);
    return 1;
}

int InputMenu::Build() {
    Menu::Build();
    Add(50, 400, "Fire", ChooseKey, 0, KeyLabel);
    Add(50, 350, "AltFire", ChooseKey, 1, KeyLabel);
    Add(50, 300, "HardLeft", ChooseKey, 3, KeyLabel);
    Add(500, 400, "HardRight", ChooseKey, 2, KeyLabel);
    Add(500, 350, "Boost", ChooseKey, 4, KeyLabel);
    Add(500, 300, "Brake", ChooseKey, 5, KeyLabel);
    Add(300, 250, "Back", ShowMenu, 2);
    return 1;
}

namespace {
void SayMenu(const char* what) {
    if (!menus.sayMenus) return;
    std::fprintf(stderr, "menu: %s\n", what);
    std::fflush(stderr);
}
}  // namespace

void ShowMenu(int n) {
    static constexpr const char* Names[] = {"",         "Main",  "Options", "Video",  "Sound",
                                            "Input",    "Net game", "Lobby", "Join", "Replays"};
    Menu* menu = nullptr;
    switch (n) {
        case 1: menu = new (std::nothrow) MainMenu; break;
        case 2: menu = new (std::nothrow) OptionsMenu; break;
        case 3: menu = new (std::nothrow) VideoMenu; break;
        case 4: menu = new (std::nothrow) SoundMenu; break;
        case 5: menu = new (std::nothrow) InputMenu; break;
        case 6: menu = new (std::nothrow) NetGameMenu; break;
        case 7: menu = new (std::nothrow) LobbyMenu; break;
        case 8: menu = new (std::nothrow) JoinMenu; break;
        case 9: menu = new (std::nothrow) ReplaysMenu; break;
        default: return;
    }
    // Without memory for the new menu there is no current menu: nothing is drawn and the
    // pointer is ignored until the next ShowMenu.
    Menu* previous = screen.currentMenu;
    screen.currentMenu = menu;
    delete previous;
    if (menu) menu->Build();
    SayMenu(Names[n]);
}

void CloseMenu() {
    SayMenu("closed");
    delete screen.currentMenu;
    screen.currentMenu = nullptr;
    screen.menuOpen = false;
}
