#pragma once

struct CommandLine;

// --list: looks for games on this network (--lan, or the local broadcasts) and through the
// master servers named for ListForMs, prints each game found on standard output, a line
// each (GameLine), and answers the exit status: 0, or 1 when it cannot look. With no master
// named it says so on standard error, and how to name one.
inline constexpr unsigned ListForMs = 1500;
int ListGames(const CommandLine& line);
