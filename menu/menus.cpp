#include "menu/menu.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "game/game_sound.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "platform/window.h"

namespace {
// The buttons whose purpose is not settled yet: they take their argument and do nothing.
void NoEffect(int) {}
void Resume(int) { CloseMenu(); }
// Ends the main loop, and with it the program, with exit status 0.
void Quit(int) { PostQuitMessage(0); }

// One step of a volume (0..10): heard at once, kept in "options.cfg", and shown by the
// rebuilt menu.
void ChangeVolume(std::int32_t& volume, int step) {
    volume = std::clamp(volume + step, 0, 10);
    ApplySoundVolumes();
    SaveSettings();
    ShowMenu(4);
}
void ChangeEffectsVolume(int step) { ChangeVolume(settings.sfxVolume, step); }
void ChangeMusicVolume(int step) { ChangeVolume(settings.musicVolume, step); }

// A button label with the level it changes: "sfx+ 7".
const char* VolumeLabel(char (&text)[16], const char* name, int level) {
    std::snprintf(text, sizeof text, "%s %d", name, level);
    return text;
}
}  // namespace

int MainMenu::Build() {
    Menu::Build();
    Add(50, 400, "Resume", Resume, 0);
    Add(50, 350, "Forfeit", NoEffect, 0);
    Add(500, 400, "Options", ShowMenu, 2);
    Add(500, 350, "Quit", Quit, 0);
    return 1;
}

int OptionsMenu::Build() {
    Menu::Build();
    Add(50, 400, "Video", ShowMenu, 3);
    Add(50, 350, "Input", ShowMenu, 5);
    Add(500, 400, "Sound", ShowMenu, 4);
    Add(500, 350, "Back", ShowMenu, 1);
    return 1;
}

int VideoMenu::Build() {
    Menu::Build();
    Add(50, 400, "Res+", NoEffect, 1);
    Add(50, 350, "Res-", NoEffect, -1);
    Add(500, 400, "Toggle FS", NoEffect, 0);
    Add(500, 350, "Back", ShowMenu, 2);
    return 1;
}

int SoundMenu::Build() {
    Menu::Build();
    char text[16];
    Add(50, 400, VolumeLabel(text, "sfx+", settings.sfxVolume), ChangeEffectsVolume, 1);
    Add(50, 350, VolumeLabel(text, "sfx-", settings.sfxVolume), ChangeEffectsVolume, -1);
    Add(500, 400, VolumeLabel(text, "music+", settings.musicVolume), ChangeMusicVolume, 1);
    Add(500, 350, VolumeLabel(text, "music-", settings.musicVolume), ChangeMusicVolume, -1);
    Add(300, 300, "Back", ShowMenu, 2);
    return 1;
}

int InputMenu::Build() {
    Menu::Build();
    Add(50, 400, "Fire", NoEffect, 0);
    Add(50, 350, "AltFire", NoEffect, 1);
    Add(50, 300, "HardLeft", NoEffect, 3);
    Add(500, 400, "HardRight", NoEffect, 2);
    Add(500, 350, "Boost", NoEffect, 4);
    Add(500, 300, "Brake", NoEffect, 5);
    Add(300, 250, "Back", ShowMenu, 2);
    return 1;
}

void ShowMenu(int n) {
    Menu* menu = nullptr;
    switch (n) {
        case 1: menu = new (std::nothrow) MainMenu; break;
        case 2: menu = new (std::nothrow) OptionsMenu; break;
        case 3: menu = new (std::nothrow) VideoMenu; break;
        case 4: menu = new (std::nothrow) SoundMenu; break;
        case 5: menu = new (std::nothrow) InputMenu; break;
        default: return;
    }
    // Without memory for the new menu there is no current menu: nothing is drawn and the
    // pointer is ignored until the next ShowMenu.
    Menu* previous = currentMenu;
    currentMenu = menu;
    delete previous;
    if (menu) menu->Build();
}

void CloseMenu() {
    delete currentMenu;
    currentMenu = nullptr;
    menuOpen = false;
}
