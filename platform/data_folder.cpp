/*
 * Chooses where the game's files go. The personal folder wins when the marker file lies beside the
 * program. Otherwise the program folder is used where KeepsFilesBesideProgram says so, and an
 * empty result means the working folder.
 */
#include "platform/data_folder.h"

#include "platform/files.h"
#include "platform/system_data_folder.h"

std::string DataFolderFor(const std::string& programFolder) {
    // No program folder means no marker to look for.
    if (programFolder.empty()) return {};
    const std::string marker = programFolder + "/" + InstalledMarker;
    if (std::FILE* f = OpenAsGiven(marker.c_str(), "rb")) {
        std::fclose(f);
        return PersonalDataFolder();
    }
    return KeepsFilesBesideProgram() ? programFolder : std::string();
}

std::string DataFolder() { return DataFolderFor(ProgramFolder()); }

bool EnterDataFolder(std::string& why) {
    const std::string folder = DataFolder();
    // An empty folder needs nothing entered and counts as success. On failure, `why` is rewritten
    // around the folder and the reason.
    if (folder.empty() || MakeWorkingFolder(folder, why)) return true;
    why = folder + ": cannot be used for the game's files (" + why + "); they go to the folder it was started from";
    return false;
}
