#pragma once

#include <cstdint>

class Menu;

// This machine's pointer and in-game menu as the frame shows them: the virtual pointer the
// mouse moves (each coordinate within -384..384, y upwards), under which the crosshair
// stands and the menu's buttons are pointed at; the menu shown over the game and whether
// it has the input; and whether the scoreboard's key is held. The shell's local input moves
// them every tick and the menus open and close; the frame, the display and the sound read
// them. None of it enters the simulation except through the records.
struct Screen {
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    bool menuOpen = false;
    Menu* currentMenu = nullptr;
    bool scoreboardKeyDown = false;  // at the latest poll
};
extern Screen screen;
