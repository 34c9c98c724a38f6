#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
