/*
 * Sleeps as the default wait; a command line's command is Network over Replay over Play.
 */
#include "shell/activity.h"

#include "platform/clock.h"

void Activity::Wait(std::uint32_t ms) { SleepMs(ms); }

Command CommandFrom(const CommandLine& line) {
    Command::Kind kind = Command::Kind::Play;
    if (!line.replay.empty()) kind = Command::Kind::Replay;
    if (AsksNetworkGame(line)) kind = Command::Kind::Network;
    return Command{kind, line};
}
