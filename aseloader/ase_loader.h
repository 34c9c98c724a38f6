#pragma once

// Loads an ASE text scene. Each entry point returns a new scene owned by the caller
// (free it with ase_free_scene), or null when the load failed. A parse error is written
// as one line to "log.txt" and "There was an error" to standard error. Loads share one
// scanner and must not overlap.

#include <cstdio>

#include "aseloader/ase_scene.h"

// Opens (and truncates) "log.txt", then reads the file at path.
AseScene* ase_load_file(const char* path);
// Reads from an open stream, which stays open.
AseScene* ase_load_stream(FILE* stream);
// Reads length bytes of ASE text.
AseScene* ase_load_memory(const char* text, int length);

// Why the last load that returned no scene failed, in a few words for a line that names
// the file: "cannot be opened: No such file or directory", "damaged: Expected an integer"
// (the log has the line).
const char* ase_failure();
