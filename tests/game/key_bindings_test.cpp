#include "machine/key_bindings.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Runs each test in an empty directory of its own, since the file name is fixed.
class KeyBindingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        dir = fs::temp_directory_path() /
              ("keycfg-" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
    }
    static std::vector<unsigned char> Read() {
        std::ifstream in("keycfg.cfg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::vector<unsigned char>& bytes) {
        std::ofstream("keycfg.cfg", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static void ExpectFixedGestures() {
        const std::int32_t expect[16] = {4, 2, 0, 0, 4, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(keyBindings.GestureDownLeft[i], expect[i]);
            EXPECT_EQ(keyBindings.GestureDownRight[i], expect[4 + i]);
            EXPECT_EQ(keyBindings.GestureRight[i], expect[8 + i]);
            EXPECT_EQ(keyBindings.GestureLeft[i], expect[12 + i]);
        }
    }
    fs::path old, dir;
    std::string error;
};

std::vector<unsigned char> LittleEndian(std::initializer_list<std::int32_t> words) {
    std::vector<unsigned char> out;
    for (std::int32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(w) >> (8 * i)));
    return out;
}
}  // namespace

TEST_F(KeyBindingsFile, FirstStartWritesDefaultsThenPatterns) {
    ASSERT_TRUE(LoadKeyBindings(error)) << error;
    std::vector<unsigned char> expect = LittleEndian({17, 31, 32, 30, 259, 57, 260});
    expect.resize(92, 0);
    EXPECT_EQ(Read(), expect);
    EXPECT_EQ(keyBindings.Boost, 17);
    EXPECT_EQ(keyBindings.Fire, 259);
    EXPECT_EQ(keyBindings.Gesture, 260);
    ExpectFixedGestures();

    // The second start reads the file it wrote and leaves it as it is.
    keyBindings = KeyBindings{};
    ASSERT_TRUE(LoadKeyBindings(error)) << error;
    EXPECT_EQ(keyBindings.HardLeft, 30);
    EXPECT_EQ(keyBindings.AltFire, 57);
    EXPECT_EQ(Read(), expect);
}

TEST_F(KeyBindingsFile, PatternWordsInTheFileAreOverwritten) {
    std::vector<unsigned char> bytes = LittleEndian({1, 2, 3, 4, 5, 6, 7});
    for (int i = 0; i < 16; ++i) for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(0x5A + i));
    Write(bytes);
    ASSERT_TRUE(LoadKeyBindings(error)) << error;
    EXPECT_EQ(keyBindings.Boost, 1);
    EXPECT_EQ(keyBindings.Gesture, 7);
    ExpectFixedGestures();
}

TEST_F(KeyBindingsFile, LongFileReadFor92BytesShortFileForItsLength) {
    std::vector<unsigned char> longFile = LittleEndian({100, 200, 300, 400, 500, 600, 700});
    longFile.resize(92, 0);
    longFile.resize(100, 0xFF);  // bytes past the block are not read
    Write(longFile);
    ASSERT_TRUE(LoadKeyBindings(error)) << error;
    EXPECT_EQ(keyBindings.Brake, 200);
    EXPECT_EQ(keyBindings.Gesture, 700);
    EXPECT_EQ(keyBindings.GestureLeft[3], 0);

    // Six bytes: the first word whole, the low half of the second, zero after that.
    Write({17, 0, 0, 0, 0x1F, 0x01});
    ASSERT_TRUE(LoadKeyBindings(error)) << error;
    EXPECT_EQ(keyBindings.Boost, 17);
    EXPECT_EQ(keyBindings.Brake, 0x011F);
    EXPECT_EQ(keyBindings.HardRight, 0);
    EXPECT_EQ(keyBindings.Gesture, 0);
    ExpectFixedGestures();
    EXPECT_EQ(Read().size(), 6u);  // an existing file is never rewritten
}

// A "keycfg.cfg" that is there but cannot be read keeps its bytes: the default keys hold for
// the run, and a key bound meanwhile is not saved over the file. Checked as a person who
// may not read the file but may write in its folder, where a save would replace it: a
// child that, run as root, becomes the unprivileged user 65534 first.
TEST_F(KeyBindingsFile, AFileThatCannotBeReadKeepsItsBytes) {
    std::vector<unsigned char> bytes = LittleEndian({44, 45, 46, 47, 48, 49, 50});
    bytes.resize(92, 0);
    Write(bytes);
    fs::permissions(dir, fs::perms::all);
    fs::permissions("keycfg.cfg", fs::perms::owner_write);
    enum { Kept = 0, NotDefaults = 1, NoUser = 3, Readable = 4 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(NoUser);
        if (std::FILE* f = std::fopen("keycfg.cfg", "rb")) {
            std::fclose(f);
            _exit(Readable);
        }
        std::string loadError, saveError;
        const bool loaded = LoadKeyBindings(loadError);
        const bool defaults = keyBindings.Boost == 17 && keyBindings.Fire == 259 && keyBindings.Gesture == 260;
        BindKey(0, 18);
        const bool saved = SaveKeyBindings(saveError);
        _exit(defaults && !loaded && !saved ? Kept : NotDefaults);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    fs::permissions("keycfg.cfg", fs::perms::owner_read | fs::perms::owner_write);
    if (WEXITSTATUS(status) == NoUser) GTEST_SKIP() << "this test cannot become an unprivileged user";
    if (WEXITSTATUS(status) == Readable) GTEST_SKIP() << "a file without read permission is readable to this user";
    EXPECT_EQ(WEXITSTATUS(status), Kept) << "the default keys did not hold";
    EXPECT_EQ(Read(), bytes);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++files;
    EXPECT_EQ(files, 1) << "no temporary file left";
}
