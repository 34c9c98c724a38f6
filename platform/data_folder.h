#pragma once

#include <string>

// Where the game keeps the files it writes: settings, key bindings, logs, replays and
// desync reports.
//
// A game is installed when the file "installed.txt" lies beside the program: the Windows
// installer writes it, and `cmake --install` puts it beside the Linux program. An
// installed game keeps its files in the person's own folder, whatever folder it is
// started from: %APPDATA%\Corvelane on Windows, $XDG_DATA_HOME/corvelane (by default
// ~/.local/share/corvelane) on Linux. Otherwise a game unpacked on Windows keeps them
// beside the program, and a game run from its build folder on Linux keeps them in the
// folder it is started from.

inline constexpr const char* InstalledMarker = "installed.txt";

// The folder of a program that lies in `programFolder`; empty for the folder it is
// started from.
std::string DataFolderFor(const std::string& programFolder);
// The running program's folder for its files; empty for the folder it is started from.
std::string DataFolder();

// Makes the running program's data folder its working folder, creating the folder when it
// is missing; its own files are still found beside the program. False, with one line in
// `why` that names the folder and the reason, when that cannot be done: the game then
// works in the folder it was started from.
bool EnterDataFolder(std::string& why);
