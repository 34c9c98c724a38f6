/*
 * A rewritten path moves to the newest end; the oldest beyond the bound are deleted.
 */
#include "netgame/kept_files.h"

#include <algorithm>

#include "platform/files.h"

void KeptFiles::Wrote(const std::string& path) {
    std::erase(paths, path);
    paths.push_back(path);
    while (paths.size() > most) {
        RemoveFile(paths.front().c_str());
        paths.pop_front();
    }
}
