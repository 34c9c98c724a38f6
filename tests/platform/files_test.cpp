#include "platform/files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "corv_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root + "/ResourceART/HUD");
        std::ofstream(root + "/ResourceART/HUD/x.dds") << "dds";
    }
    void TearDown() override { fs::remove_all(root); }

    std::string ReadAll(const std::string& path) {
        std::FILE* f = OpenFile(path.c_str(), "rb");
        if (!f) return "<none>";
        char buf[16] = {};
        std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        return std::string(buf, n);
    }

    std::string root;
};

TEST_F(FilesTest, BackslashesAndAnyCaseFindTheFile) {
    for (const char* rel : {"/ResourceART/HUD/x.dds", "\\ResourceART\\HUD\\x.dds",
                            "\\ResourceArt\\HUD\\x.dds", "/resourceart\\hud\\X.DDS"}) {
        SCOPED_TRACE(rel);
        EXPECT_EQ(ReadAll(root + rel), "dds");
        EXPECT_EQ(ResolvePath((root + rel).c_str()), root + "/ResourceART/HUD/x.dds");
    }
}

TEST_F(FilesTest, MissingPathsFailAndKeepTheirWrittenRest) {
    EXPECT_EQ(ReadAll(root + "\\ResourceArt\\HUD\\y.dds"), "<none>");
    EXPECT_EQ(ReadAll(root + "\\Other\\x.dds"), "<none>");
    EXPECT_EQ(OpenFile(nullptr, "rb"), nullptr);
    EXPECT_EQ(ResolvePath((root + "\\ResourceArt\\hud\\New.txt").c_str()),
              root + "/ResourceART/HUD/New.txt");
    EXPECT_EQ(ResolvePath((root + "\\None\\Deeper\\f").c_str()), root + "/None/Deeper/f");
}

TEST_F(FilesTest, WritingCreatesTheFileInsideTheFoundFolder) {
    std::FILE* f = OpenFile((root + "\\resourceart\\hud\\new.txt").c_str(), "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(root + "/ResourceART/HUD/new.txt"));
}

// An installed game (the marker `cmake --install` leaves beside the program) keeps its
// files under $XDG_DATA_HOME, or ~/.local/share without it; one run from its build folder
// in the folder it is started from.
TEST_F(FilesTest, TheGameKeepsItsFilesByHowItWasInstalled) {
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "", savedData = data ? data : "";
    EXPECT_EQ(DataFolderFor(root), "");
    std::ofstream(root + "/" + InstalledMarker) << "";
    setenv("XDG_DATA_HOME", "/data/of/person", 1);
    EXPECT_EQ(DataFolderFor(root), "/data/of/person/corvelane");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/person", 1);
    EXPECT_EQ(DataFolderFor(root), "/home/person/.local/share/corvelane");
    if (home) setenv("HOME", savedHome.c_str(), 1);
    if (data) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, FoldersListTheirFilesAndPathsBecomeAbsolute) {
    std::ofstream(root + "/a.crv") << "a";
    std::vector<std::string> names = FilesInFolder(root);
    EXPECT_EQ(names, std::vector<std::string>{"a.crv"}) << "folders are not listed";
    EXPECT_TRUE(RemoveFile((root + "/a.crv").c_str()));
    EXPECT_TRUE(FilesInFolder(root).empty());
    EXPECT_TRUE(FilesInFolder(root + "/none").empty());
    const std::string previous = fs::current_path().string();
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(AbsolutePath("game.crv"), root + "/game.crv");
    EXPECT_EQ(AbsolutePath("/x/game.crv"), "/x/game.crv");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_FALSE(ProgramFolder().empty());
}

}  // namespace
