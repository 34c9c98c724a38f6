/*
 * Tests LoadKeyBindings against the fixed file keycfg.cfg: each test runs in a fresh temporary
 * directory, Read and Write move the file's raw bytes, and LittleEndian builds expected bytes from
 * 32-bit words. The tests cover writing defaults on first start, reading an existing file without
 * rewriting it, fixed gesture words replacing whatever the file holds, and files longer or shorter
 * than 92 bytes.
 */
#include "machine/key_bindings.h"

#include <gtest/gtest.h>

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
        // Process id plus test name keeps each test's directory apart; remove_all first clears
        // leftovers of an earlier run.
        dir = fs::temp_directory_path() /
              ("keycfg-" + std::to_string(getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // Leave the directory before deleting it.
        fs::current_path(old);
        fs::remove_all(dir);
    }
    static std::vector<unsigned char> Read() {
        std::ifstream in("keycfg.cfg", std::ios::binary);
        // Reads to end of file; a missing file gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::vector<unsigned char>& bytes) {
        std::ofstream("keycfg.cfg", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static void ExpectFixedGestures() {
        // Four words per gesture, in the order checked below: down-left, down-right, right, left.
        const std::int32_t expect[16] = {4, 2, 0, 0, 4, 1, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(keyBindings.GestureDownLeft[i], expect[i]);
            EXPECT_EQ(keyBindings.GestureDownRight[i], expect[4 + i]);
            EXPECT_EQ(keyBindings.GestureRight[i], expect[8 + i]);
            EXPECT_EQ(keyBindings.GestureLeft[i], expect[12 + i]);
        }
    }
    fs::path old, dir;
};

std::vector<unsigned char> LittleEndian(std::initializer_list<std::int32_t> words) {
    std::vector<unsigned char> out;
    for (std::int32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(w) >> (8 * i)));
    return out;
}
}  // namespace

TEST_F(KeyBindingsFile, FirstStartWritesDefaultsThenPatterns) {
    LoadKeyBindings();
    std::vector<unsigned char> expect = LittleEndian({17, 31, 32, 30, 259, 57, 260});
    // Seven binding words fill 28 bytes; the remaining 64 are the sixteen gesture words, zero in
    // the file.
    expect.resize(92, 0);
    EXPECT_EQ(Read(), expect);
    EXPECT_EQ(keyBindings.Boost, 17);
    EXPECT_EQ(keyBindings.Fire, 259);
    EXPECT_EQ(keyBindings.Gesture, 260);
    ExpectFixedGestures();

    // The second start reads the file it wrote and leaves it as it is.
    keyBindings = KeyBindings{};
    LoadKeyBindings();
    EXPECT_EQ(keyBindings.HardLeft, 30);
    EXPECT_EQ(keyBindings.AltFire, 57);
    EXPECT_EQ(Read(), expect);
}

TEST_F(KeyBindingsFile, PatternWordsInTheFileAreOverwritten) {
    std::vector<unsigned char> bytes = LittleEndian({1, 2, 3, 4, 5, 6, 7});
    // Sixteen nonzero gesture words that ExpectFixedGestures shows replaced.
    for (int i = 0; i < 16; ++i) for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(0x5A + i));
    Write(bytes);
    LoadKeyBindings();
    EXPECT_EQ(keyBindings.Boost, 1);
    EXPECT_EQ(keyBindings.Gesture, 7);
    ExpectFixedGestures();
}

TEST_F(KeyBindingsFile, LongFileReadFor92BytesShortFileForItsLength) {
    std::vector<unsigned char> longFile = LittleEndian({100, 200, 300, 400, 500, 600, 700});
    longFile.resize(92, 0);
    longFile.resize(100, 0xFF);  // bytes past the block are not read
    Write(longFile);
    LoadKeyBindings();
    EXPECT_EQ(keyBindings.Brake, 200);
    EXPECT_EQ(keyBindings.Gesture, 700);
    EXPECT_EQ(keyBindings.GestureLeft[3], 0);

    // Six bytes: the first word whole, the low half of the second, zero after that.
    Write({17, 0, 0, 0, 0x1F, 0x01});
    LoadKeyBindings();
    EXPECT_EQ(keyBindings.Boost, 17);
    // 0x1F and 0x01 form the low half of the second word: 0x011F, 287.
    EXPECT_EQ(keyBindings.Brake, 0x011F);
    EXPECT_EQ(keyBindings.HardRight, 0);
    EXPECT_EQ(keyBindings.Gesture, 0);
    ExpectFixedGestures();
    EXPECT_EQ(Read().size(), 6u);  // an existing file is never rewritten
}
