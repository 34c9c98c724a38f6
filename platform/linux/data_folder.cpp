/*
 * Picks the per-user data folder from XDG_DATA_HOME, falling back to HOME, and creates that folder
 * and makes it the working directory.
 */
#include "platform/system_data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string PersonalDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is ignored; if neither variable is absolute, the result is empty.
    if (data && data[0] == '/') return std::string(data) + "/corvelane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/corvelane";
    return {};
}

bool KeepsFilesBesideProgram() { return false; }

bool MakeWorkingFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (chdir(folder.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}
