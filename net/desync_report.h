#pragma once

#include <string>
#include <vector>

#include "net/rollback.h"

// Writes what the machines need to compare after they disagreed, as text: the tick, both
// hashes, the state saved at that tick as the game describes it (`stateLines`: one field a
// line, its name and value) and the last 100 confirmed records of every person up to it.
// `names` names the people in order; `recording`, when not empty, is the replay file this
// machine recorded the game into, named so that it can be played again. False, with
// `error` set, when the file cannot be written.
bool WriteDesyncReport(const std::string& path, const Desync&, const RollbackSession&,
                       const std::vector<std::string>& names, const std::vector<std::string>& stateLines,
                       std::string& error, const std::string& recording = {});

// The state lines of a report WriteDesyncReport wrote; false, with `error` set, for a file
// that cannot be read or holds no state.
bool ReadDesyncState(const std::string& path, std::vector<std::string>& stateLines, std::string& error);

// The fields whose lines differ between two descriptions of a state (each line a field's
// name, a space and its value): those of `a` in its order, then those only `b` has. The
// descriptions list their fields in one order, a list's count before its items, so the
// first field named is the same whichever description comes first: the reports of two
// machines name the same first differing field.
std::vector<std::string> DifferingFields(const std::vector<std::string>& a, const std::vector<std::string>& b);
