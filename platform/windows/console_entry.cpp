#include "platform/windows/win32.h"

#include <mmsystem.h>

#include <cstdio>

#include "platform/entry.h"

// The console program's entry (the server): its standard streams are the console's or
// where they were sent, and its sleeps keep to the millisecond.
int main(int argc, char** argv) {
    timeBeginPeriod(1);
    const int status = GameMain(argc, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    timeEndPeriod(1);
    return status;
}
