/*
 * Finds the per-user roaming application data folder, and makes and enters the game's working
 * folder, turning system error codes into readable reasons.
 */
#include "platform/windows/win32.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/system_data_folder.h"
#include "platform/windows/wide_text.h"

namespace {

std::string Reason(DWORD code) {
    wchar_t text[256] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 256, nullptr);
    std::string reason = Utf8(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
    // FormatMessageW leaves the text empty for a code it has no message for, so code 1234 is
    // reported as "error 1234"; trailing line breaks and a final period have been trimmed before
    // this check.
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

}  // namespace

std::string PersonalDataFolder() {
    PWSTR appData = nullptr;
    // KF_FLAG_CREATE makes the roaming folder if it is absent; any failure returns an empty folder
    // name.
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) != S_OK) return {};
    std::string folder;
    const bool converted = ToUtf8(appData, folder);
    CoTaskMemFree(appData);
    return converted && !folder.empty() ? folder + "\\Corvelane" : std::string();
}

bool KeepsFilesBesideProgram() { return true; }

bool MakeWorkingFolder(const std::string& folder, std::string& why) {
    const std::wstring wide = Wide(folder);
    if (wide.empty()) {
        why = "the name cannot be converted";
        return false;
    }
    // Makes the missing parents too.
    const int made = SHCreateDirectoryExW(nullptr, wide.c_str(), nullptr);
    // A folder that already exists counts as success, so starting the game again does not fail
    // here.
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
        why = Reason(DWORD(made));
        return false;
    }
    if (!SetCurrentDirectoryW(wide.c_str())) {
        why = Reason(GetLastError());
        return false;
    }
    return true;
}
