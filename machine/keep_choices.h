#pragma once

// What the menus call after each change the player makes: the change is written to its
// file at once. When the file cannot be written, a notice on screen and a line on standard
// error say why, and the change holds for this run.
void KeepSettings();
void KeepKeyBindings();
