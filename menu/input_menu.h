#pragma once

#include <cstddef>

// The Input menu's binding items. Their argument names the binding: 0 Fire, 1 AltFire,
// 2 HardRight, 3 HardLeft, 4 Boost, 5 Brake.

// Makes the binding wait for the next key, mouse button or controller button.
void ChooseKey(int argument);
// "Fire: Mouse0" for a binding, "Fire: press a key" while it waits.
void KeyLabel(int argument, char* label, std::size_t size);

// At start-up: a notice on screen and a line on standard error for every action whose
// binding is no key or button a player can press (a damaged or short "keycfg.cfg" leaves
// such codes), naming where it can be set.
void WarnOfActionsWithoutKeys();
