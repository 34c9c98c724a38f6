#pragma once

#include <cstdint>

#include "input/input_subsystem.h"

// The library-wide state table (one state word per code), the event queue of the latest
// poll, and the double-press interval.

constexpr int stateTableSize = 1696;
constexpr int eventQueueSize = 256;

void ClearStates();

// The word of a key or button event: the code in the high half, StateDown and
// StateDoublePress for a press (which also records the press time), nothing for a release.
InputEvent KeyWord(KeyCode code, bool down, std::uint32_t timeStamp);

// The state word of a code, as GetState reads it: its low 16 bits; 0 outside the table.
void StoreState(KeyCode code, std::uint32_t word);
int StateOf(KeyCode code);

void SetDoublePressInterval(int milliseconds);

void EmptyEventQueue();
bool EventQueueFull();
// Appends the word; false when the queue is full.
bool QueueEvent(InputEvent word);
// The newest word not yet taken, 0 when none is left.
InputEvent TakeNewestEvent();
