#pragma once

// The loaders read files by name and some write files beside the program ("log.txt",
// "keycfg.cfg"), so each fuzz target works in a private temporary folder, removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>

// Creates the folder on first use and makes it the current directory; returns its path
// with a trailing '/'.
const std::string& FuzzFolder();

// Replaces the file `name` in the folder with the given bytes and returns its full path.
std::string WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size);
