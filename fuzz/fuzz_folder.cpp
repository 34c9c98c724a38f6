/*
 * Makes one private temporary working folder per process on the first call of FuzzFolder and
 * writes fuzz inputs into it; any failure aborts the run.
 */
#include "fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzFolder(), ignored);
}
}  // namespace

const std::string& FuzzFolder() {
    static const std::string folder = [] {
        // mkdtemp replaces the trailing XXXXXX in place, hence the writable data().
        std::string pattern = (std::filesystem::temp_directory_path() / "corvelane-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
            std::perror("fuzz folder");
            std::abort();
        }
        return pattern + "/";
    }();
    // Registered once, after the folder exists, so exit removes it with everything written there.
    static const bool cleanup = std::atexit(RemoveFolder) == 0;
    (void)cleanup;
    return folder;
}

std::string WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzFolder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // An empty input skips the write and leaves an empty file.
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}
