#include "shell/activity.h"

Command CommandFrom(const CommandLine& line) {
    Command::Kind kind = Command::Kind::Play;
    if (!line.replay.empty()) kind = Command::Kind::Replay;
    if (AsksNetworkGame(line)) kind = Command::Kind::Network;
    return Command{kind, line};
}
