/*
 * Activity's default wait sleeps for the full time given, doing nothing else.
 */
#include "program/activity.h"

#include "platform/clock.h"

void Activity::Wait(std::uint32_t ms) { SleepMs(ms); }
