/*
 * Tests the file helpers: lookup that ignores separators and letter case, whole-file replacement,
 * guarded removal, choosing the data folder, and listing folders. Each test gets a fresh temporary
 * folder holding ResourceART/HUD/x.dds, and TearDown removes that folder. The tests that fork a
 * child rely on POSIX calls, and the data-folder test changes environment variables and restores
 * them.
 */
#include "platform/files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data_folder.h"

#include "platform/durable_writes.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "corv_files_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the buffer must be writable, and its new
        // contents become root.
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

// For a path that does not exist, ResolvePath matches each folder that does exist regardless of
// case. The part after the last match is kept as written, with its backslashes turned into
// slashes. For example, "\ResourceArt\hud\New.txt" gives ResourceART/HUD/New.txt.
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

// Two programs saving one file at once, many times over: each write succeeds and the file
// is always one of them whole, since each writes its own temporary file.
TEST_F(FilesTest, TwoProgramsReplacingOneFileNeverMeet) {
    const std::string path = root + "/options.cfg";
    // The two texts differ in both letter and length, so a torn or interleaved write would show as
    // mixed letters or a third size.
    const std::string texts[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int failed = 0;
            std::string error;
            // Each child counts its failed saves and reports them only through its exit status.
            // _exit skips the exit handlers and stdio flushing it inherited from the test process.
            for (int i = 0; i < 300; ++i) failed += !ReplaceFile(path.c_str(), texts[c].data(), texts[c].size(), error);
            _exit(failed ? 1 : 0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(text == texts[0] || text == texts[1]) << text.size() << " bytes";
    int files = 0;
    // Counts everything in root, folders included, so a leftover temporary file raises the count
    // above two.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root)) ++files;
    EXPECT_EQ(files, 2) << "ResourceART and options.cfg, no temporary file";
}

// A file is removed only once nobody writes it: not while a descriptor from CreateToWrite
// or CreateNewToWrite holds it, here or in another program, nor while it is still empty.
TEST_F(FilesTest, AFileBeingWrittenIsNotRemoved) {
    const std::string path = root + "/game.crv";
    int fd = CreateNewToWrite(path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(CreateNewToWrite(path.c_str()), -1) << "a name is created once";
    // The second create fails because the name exists, and errno must say so.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(RemoveUnlessWritten(path.c_str())) << "empty";
    ASSERT_EQ(write(fd, "CRVR", 4), 4);
    EXPECT_FALSE(RemoveUnlessWritten(path.c_str())) << "open here";
    close(fd);
    // The pipe makes the parent wait until the child holds a descriptor to a non-empty file, so
    // the check below is not racing the child's open.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int held = CreateToWrite(path.c_str());
        // Exit status 2 marks a failure in the child; pause keeps the descriptor open until the
        // parent kills the child.
        if (held < 0 || write(held, "CRVR", 4) != 4 || write(ready[1], "!", 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_FALSE(RemoveUnlessWritten(path.c_str())) << "open in another program";
    // Killing the child and reaping it closes its descriptor, so the four-byte file is no longer
    // held and can be removed.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(RemoveUnlessWritten(path.c_str()));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(RemoveUnlessWritten(path.c_str())) << "gone";
}

// An installed game (the marker `cmake --install` leaves beside the program) keeps its
// files under $XDG_DATA_HOME, or ~/.local/share without it; one run from its build folder
// in the folder it is started from.
TEST_F(FilesTest, TheGameKeepsItsFilesByHowItWasInstalled) {
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = home ? home : "", savedData = data ? data : "";
    // Before the marker file exists, the folder is not treated as an installation.
    EXPECT_EQ(DataFolderFor(root), "");
    std::ofstream(root + "/" + InstalledMarker) << "";
    setenv("XDG_DATA_HOME", "/data/of/person", 1);
    EXPECT_EQ(DataFolderFor(root), "/data/of/person/corvelane");
    // A relative XDG_DATA_HOME is skipped, so the result falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/person", 1);
    EXPECT_EQ(DataFolderFor(root), "/home/person/.local/share/corvelane");
    // Restores the environment for later tests; XDG_DATA_HOME is removed again if it was unset
    // before.
    if (home) setenv("HOME", savedHome.c_str(), 1);
    if (data) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, FoldersListTheirFilesAndPathsBecomeAbsolute) {
    std::ofstream(root + "/a.crv") << "a";
    std::vector<std::string> names = FilesInFolder(root);
    // ResourceART is a folder, so the only listed name is the file.
    EXPECT_EQ(names, std::vector<std::string>{"a.crv"}) << "folders are not listed";
    EXPECT_TRUE(RemoveFile((root + "/a.crv").c_str()));
    EXPECT_TRUE(FilesInFolder(root).empty());
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(FilesInFolder(root + "/none").empty());
    const std::string previous = fs::current_path().string();
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(AbsolutePath("game.crv"), root + "/game.crv");
    EXPECT_EQ(AbsolutePath("/x/game.crv"), "/x/game.crv");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_FALSE(ProgramFolder().empty());
}

}  // namespace
