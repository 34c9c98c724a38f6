#pragma once

#include <string>

// Each system's part of data_folder.h.

// The person's own folder for the installed game; empty when the system cannot tell it.
std::string PersonalDataFolder();
// Whether a game that is not installed keeps its files beside the program (rather than in
// the folder it is started from).
bool KeepsFilesBesideProgram();
// Creates the folder with its parents where missing and makes it the working folder; false,
// with the system's reason in `why`, when it cannot.
bool MakeWorkingFolder(const std::string& folder, std::string& why);
