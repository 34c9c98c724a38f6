/*
 * Keeps one state word per key code and a bounded event queue: KeyWord builds a code's word and
 * marks double presses, StoreState and StateOf keep and read it, and the queue is filled in order
 * and drained newest first.
 */
#include "input/input_state.h"

#include <algorithm>
#include <iterator>

namespace {

struct StateEntry {
    std::uint32_t word = 0;
    std::uint32_t lastPress = 0;  // milliseconds
    bool pressedBefore = false;
};

StateEntry stateTable[stateTableSize];
InputEvent eventQueue[eventQueueSize];
int queueCount = 0;
int doublePressTime = 300;

bool InTable(KeyCode code) { return code >= 0 && code < stateTableSize; }

}  // namespace

void ClearStates() { std::fill(std::begin(stateTable), std::end(stateTable), StateEntry{}); }

InputEvent KeyWord(KeyCode code, bool down, std::uint32_t timeStamp)
{
    InputEvent word = static_cast<InputEvent>(code) << 16;
    // A release, or a code outside the table, gets a bare word and leaves the press history alone.
    if (!down || !InTable(code))
        return word;
    StateEntry& entry = stateTable[code];
    // The interval below is unsigned, so it spans a timer wrap: a press at 4294967200 then one at
    // 100 are 196 ms apart, a double press under the 300 ms default.
    word |= StateDown;
    // A first press has no earlier one to pair with, and a negative interval pairs none.
    if (entry.pressedBefore && doublePressTime >= 0 &&
        timeStamp - entry.lastPress <= static_cast<std::uint32_t>(doublePressTime))
        word |= StateDoublePress;
    entry.lastPress = timeStamp;
    entry.pressedBefore = true;
    return word;
}

void StoreState(KeyCode code, std::uint32_t word)
{
    if (InTable(code))
        stateTable[code].word = word;
}

// Only the low 16 bits, so the code that KeyWord puts in the high half is dropped.
int StateOf(KeyCode code) { return InTable(code) ? static_cast<int>(stateTable[code].word & 0xFFFF) : 0; }

void SetDoublePressInterval(int milliseconds) { doublePressTime = milliseconds; }

void EmptyEventQueue()
{
    std::fill(std::begin(eventQueue), std::end(eventQueue), InputEvent{0});
    queueCount = 0;
}

bool EventQueueFull() { return queueCount >= eventQueueSize; }

bool QueueEvent(InputEvent word)
{
    if (EventQueueFull())
        return false;
    eventQueue[queueCount++] = word;
    return true;
}

// An empty queue gives 0.
InputEvent TakeNewestEvent() { return queueCount > 0 ? eventQueue[--queueCount] : 0; }
