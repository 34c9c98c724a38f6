#pragma once

struct CommandLine;

// A dedicated host (--dedicated): no window, OpenGL context, sound or input plug-in, and no
// craft of its own. It loads what the simulation needs, hosts on the port asked for, and
// runs the network game of the people who join, relaying and checking their input, with
// the hash lines asked for. When a game ends (someone left, the machines fell out of sync)
// it gathers people for the next. SIGINT or SIGTERM ends it: every connection is closed.
// While nobody plays it sleeps in the link's wait.
// Answers the exit status: 0, or 1 when the level or the port cannot be had, or a game it
// ran fell out of sync.
int RunDedicatedHost(const CommandLine& line);
