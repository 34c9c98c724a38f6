#pragma once

// The program's start-up before loading, in order: the window class and the hidden game
// window, the input plug-in initialised with that window, the OpenGL context with its
// fixed state, the window's size and mode from the settings, the extension probe and
// the sound.
// The program and the whole-program benchmark both start this way.
//
// When no window or OpenGL context can be made (no usable display), says why in one line
// on standard error, and in a message box where one can be shown, releases what was set
// up and returns false: the caller then ends with status 1.
bool StartUp();

// Release at exit: the sound, the plug-in, the terrain, the window class.
void ShutDown();
