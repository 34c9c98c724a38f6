// The server's entry: a dedicated host's command line, then the host until it is stopped.

#include <cstdio>
#include <string>

#include "platform/entry.h"
#include "platform/process.h"
#include "server/dedicated_host.h"
#include "program/command_line.h"

int GameMain(int argc, char** argv) {
    CommandLine line;
    std::string error;
    switch (ParseCommandLine(argc, argv, line, error, Program::Server)) {
        case CommandLineResult::Help:
            std::fputs(Usage(Program::Server).c_str(), stdout);
            return 0;
        case CommandLineResult::Version:
            std::printf("%s\n", VersionLine().c_str());
            return 0;
        case CommandLineResult::Wrong:
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        case CommandLineResult::Run:
            break;
    }
    // Everything the host writes itself (its replays, reports) goes to the game's folder.
    if (!WorkInDataFolder(line, error)) std::fprintf(stderr, "%s\n", error.c_str());
    // A program reading the hash lines may stop reading before the host ends.
    IgnoreBrokenPipes();
    return RunDedicatedHost(line);
}
