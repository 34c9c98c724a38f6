#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/enet_link.h"
#include "netgame/net_game.h"

struct CommandLine;
struct Level;

// What a network game on this machine starts from, taken from the command line.

// The user's login name made into a name (ToName), from the password database or $USER;
// "Player" when there is none.
std::string LoginName();

// The host's link, listening on every interface at the port asked for (saying "Hosting on
// port P" on standard error, the port the system chose for 0), or a joiner's link to the
// host. Null with `error` set to one line when it cannot be made.
std::unique_ptr<EnetLink> OpenLink(const CommandLine& line, std::string& error);

// The master servers named: the command line's --master, else the settings' `master`.
std::vector<LanAddress> MasterAddresses(const CommandLine& line);

// What the Join menu and --list say when no master server is named, and how to name one.
inline constexpr const char* NoMasterText =
    "No master server named: internet games are not listed (--master ADDRESS or master= in options.cfg)";

// The game's configuration: the role, the name, when a host starts, the first round's
// rules from this machine's settings, the level played on, the input delay and the hash
// lines.
NetGameConfig NetConfig(const CommandLine& line, const Level& level);
