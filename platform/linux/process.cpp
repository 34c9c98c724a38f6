#include "platform/process.h"

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

void IgnoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

// A program on Linux has the terminal it was started from, or none wanted.
void OnStopRequest(void (*handler)(int)) {
    std::signal(SIGINT, handler);
    std::signal(SIGTERM, handler);
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(getpid());
}

// Standard error always goes somewhere: a terminal, a file, or the desktop's log.
bool StandardErrorSeen() { return true; }

const char* StopRequestWords() { return "Ctrl-C in its terminal, SIGINT or SIGTERM"; }

const char* LoginUserName() {
    const passwd* user = getpwuid(getuid());
    if (user && user->pw_name && *user->pw_name) return user->pw_name;
    const char* name = std::getenv("USER");
    return name ? name : "";
}

void* ProgramInstance() {
    return nullptr;
}
