#include "tests/replay/held_open.h"

#include <filesystem>
#include <system_error>

namespace testreplay {

// One of the process's descriptors links to the file.
bool HeldOpen(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error) return false;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && target == file) return true;
    }
    return false;
}

}  // namespace testreplay
