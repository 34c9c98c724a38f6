/*
 * Defines the one shared Screen that input, menus and display read.
 */
#include "view/screen.h"

Screen screen;
