#pragma once

#include <cstdint>
#include <string>

#include "program/command.h"

// The programs that read a command line: the game, and the server, which takes only a
// dedicated host's options and is always one.
enum class Program { Game, Server };

enum class CommandLineResult {
    Run,    // start as `CommandLine` says
    Help,     // --help: print Usage() and end with status 0
    Version,  // --version: print the version and the simulation's build identifier, end with status 0
    Wrong,  // a usage error: print the one-line `error` and end with status 2
};

// Reads the arguments after the program's name. A usage error (an unknown option, a
// missing or bad value, options that do not go together) leaves one line in `error` that
// names the option and points to --help.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error,
                                   Program program = Program::Game);

// The text --help prints: every option the program takes with its value and what it does.
std::string Usage(Program program = Program::Game);

// Makes the program's data folder (platform/data_folder.h) its working folder, where
// everything it writes itself goes; the files named on the command line stay where the
// person meant them, in the folder the program was started from. False, with one line in
// `error`, when the folder cannot be entered: the program then works where it was started.
bool WorkInDataFolder(CommandLine& line, std::string& error);

// What --version prints: the program's version and the simulation's build identifier,
// "Corvelane 0.1.0 (simulation 0123456789abcdef)", on one line.
std::string VersionLine();

// The ticks between hash lines: as asked, or 1000 when the command line records or replays;
// 0 (no hash lines at all) otherwise.
std::uint32_t HashLineInterval(const CommandLine& line);

// ADDRESS[:PORT] as --join takes it (a host name or IPv4 address, a port from 1 to 65535,
// 28420 if left out) into `line.join` and `line.port`. False, with `problem` saying what it
// needs, for anything else.
bool TakeJoinAddress(const std::string& text, CommandLine& line, std::string& problem);

// Whether the command line asks for a network game.
inline bool AsksNetworkGame(const CommandLine& line) { return line.host || line.dedicated || !line.join.empty(); }

// The command a command line of a window game gives.
Command CommandFrom(const CommandLine& line);
