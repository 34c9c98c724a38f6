#pragma once

#include <cstddef>
#include <deque>
#include <string>

// Files a host writes of its own accord, of which it keeps only the newest: the reports of
// the joiners it dropped for disagreeing, which any stranger can make it write, and a
// dedicated host's recordings, a file a game. Files it did not write here are left alone.
class KeptFiles {
public:
    explicit KeptFiles(std::size_t most) : most(most) {}

    // `path` was written (again): the oldest beyond the bound are removed.
    void Wrote(const std::string& path);

private:
    std::size_t most;
    std::deque<std::string> paths;  // oldest first
};

// How many of each a host keeps.
inline constexpr std::size_t KeptReports = 20;
inline constexpr std::size_t KeptRecordings = 20;
