// A host keeps the newest few of the files it writes of its own accord.
#include "netgame/kept_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

TEST(KeptFiles, TheOldestBeyondTheBoundGo) {
    std::vector<std::string> paths;
    for (const char* name : {"kept_a.txt", "kept_b.txt", "kept_c.txt", "other.txt"}) {
        paths.push_back(::testing::TempDir() + name);
        std::ofstream(paths.back()) << name;
    }
    KeptFiles kept(2);
    kept.Wrote(paths[0]);
    kept.Wrote(paths[1]);
    kept.Wrote(paths[0]);  // written again: the newest now
    EXPECT_TRUE(Exists(paths[0]) && Exists(paths[1]));
    kept.Wrote(paths[2]);
    EXPECT_TRUE(Exists(paths[0]));
    EXPECT_FALSE(Exists(paths[1]));
    EXPECT_TRUE(Exists(paths[2]));
    EXPECT_TRUE(Exists(paths[3])) << "a file it did not write stays";
    for (const std::string& path : paths) std::remove(path.c_str());
}
}  // namespace
