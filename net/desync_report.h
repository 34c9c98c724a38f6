#pragma once

#include <string>
#include <vector>

#include "net/rollback.h"

// Writes what the machines need to compare after they disagreed, as text: the tick, both
// hashes, the state saved at that tick (hex) and the last 100 confirmed records of every
// person up to it, so that the reports of two machines can be compared line by line.
// `names` names the people in order. False, with `error` set, when there is no
// disagreement or the file cannot be written.
bool WriteDesyncReport(const std::string& path, const RollbackSession&, const std::vector<std::string>& names,
                       std::string& error);
