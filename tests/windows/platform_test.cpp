// The Windows platform files that need no window: the font file's family name, the
// broadcast addresses from the adapters' table, files replaced and read under names in any
// language, and the folder the game keeps its files in.

#include "platform/windows/win32.h"

#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/durable_writes.h"
#include "platform/files.h"
#include "platform/windows/adapter_list.h"
#include "platform/windows/font_family.h"
#include "platform/windows/wide_text.h"

namespace {

// A font file of one table, "name", holding the given records {platform, encoding,
// language, name id, text}; Windows texts are written in UTF-16 big-endian.
struct NameRecord {
    int platform, encoding, language, id;
    std::string text;
};

void Put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}

std::vector<unsigned char> FontWithNames(const std::vector<NameRecord>& records) {
    std::vector<unsigned char> strings;
    std::vector<unsigned char> table;
    Put16(table, 0);
    Put16(table, unsigned(records.size()));
    Put16(table, unsigned(6 + 12 * records.size()));
    for (const NameRecord& r : records) {
        const std::size_t at = strings.size();
        for (char c : r.text) {
            if (r.platform == 3) strings.push_back(0);
            strings.push_back(static_cast<unsigned char>(c));
        }
        for (unsigned v : {unsigned(r.platform), unsigned(r.encoding), unsigned(r.language), unsigned(r.id),
                           unsigned(strings.size() - at), unsigned(at)})
            Put16(table, v);
    }
    table.insert(table.end(), strings.begin(), strings.end());
    // The offset table (version 1.0, one table) and the table's record: "name" at 28.
    std::vector<unsigned char> font;
    for (unsigned v : {0x0001u, 0x0000u, 1u, 16u, 0u, 0u, 0x6E61u, 0x6D65u, 0u, 0u, 0u, 28u, 0u})
        Put16(font, v);
    Put16(font, unsigned(table.size()));
    for (unsigned char b : table) font.push_back(b);
    return font;
}

TEST(FontFamilyName, TheWindowsFamilyNameIsPreferred) {
    const struct {
        const char* what;
        std::vector<NameRecord> records;
        std::string family;
    } cases[] = {
        {"US English first", {{1, 0, 0, 1, "Mac"}, {3, 1, 0x407, 1, "Deutsch"}, {3, 1, 0x409, 1, "Borg-9"}}, "Borg-9"},
        {"any Windows record over a Macintosh one", {{1, 0, 0, 1, "Mac"}, {3, 1, 0x407, 1, "Deutsch"}}, "Deutsch"},
        {"a Macintosh record alone", {{1, 0, 0, 1, "Mac Face"}}, "Mac Face"},
        {"only the family name counts", {{3, 1, 0x409, 4, "Full Name"}, {3, 1, 0x409, 1, "Family"}}, "Family"},
        {"no family at all", {{3, 1, 0x409, 4, "Full Name"}}, ""},
        {"an unknown platform", {{0, 3, 0, 1, "Unicode"}}, ""},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> font = FontWithNames(c.records);
        EXPECT_EQ(FontFamilyName(font.data(), font.size()), c.family) << c.what;
    }
}

TEST(FontFamilyName, DamagedFilesNameNothingAndReadNothingOutside) {
    const std::vector<unsigned char> font = FontWithNames({{3, 1, 0x409, 1, "Borg-9"}});
    // Every shorter file is a damaged one.
    for (std::size_t size = 0; size < font.size(); ++size) {
        std::vector<unsigned char> cut(font.begin(), font.begin() + std::ptrdiff_t(size));
        EXPECT_EQ(FontFamilyName(cut.data(), cut.size()), "") << size << " bytes";
    }
    std::vector<unsigned char> damaged = font;
    damaged[5] = 0xFF;  // 255 tables
    EXPECT_EQ(FontFamilyName(damaged.data(), damaged.size()), "");
    damaged = font;
    damaged[20] = 0x7F;  // the name table's offset beyond the file
    EXPECT_EQ(FontFamilyName(damaged.data(), damaged.size()), "");
    EXPECT_EQ(FontFamilyName(nullptr, 0), "");
}

// Adapters as GetAdaptersAddresses lists them: {up, type, "a.b.c.d/prefix"...}.
TEST(NetworkInterfaces, BroadcastAddressesFromTheAdaptersTable) {
    struct Adapter {
        bool up;
        IFTYPE type;
        std::vector<std::pair<const char*, int>> addresses;
    } table[] = {
        {true, IF_TYPE_SOFTWARE_LOOPBACK, {{"127.0.0.1", 8}}},
        {true, IF_TYPE_ETHERNET_CSMACD, {{"192.168.1.20", 24}, {"192.168.1.21", 24}}},  // one network, twice
        {false, IF_TYPE_ETHERNET_CSMACD, {{"10.1.0.5", 16}}},                           // down
        {true, IF_TYPE_PPP, {{"10.8.0.2", 32}}},                                        // point-to-point
        {true, IF_TYPE_IEEE80211, {{"172.16.3.9", 22}, {"169.254.1.1", 31}}},
    };
    std::vector<IP_ADAPTER_ADDRESSES> adapters(std::size(table));
    std::vector<std::vector<IP_ADAPTER_UNICAST_ADDRESS>> unicast(std::size(table));
    std::vector<std::vector<sockaddr_in>> sockets(std::size(table));
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        adapters[i] = IP_ADAPTER_ADDRESSES{};
        adapters[i].Next = i + 1 < adapters.size() ? &adapters[i + 1] : nullptr;
        adapters[i].OperStatus = table[i].up ? IfOperStatusUp : IfOperStatusDown;
        adapters[i].IfType = table[i].type;
        unicast[i].resize(table[i].addresses.size());
        sockets[i].resize(table[i].addresses.size());
        for (std::size_t a = 0; a < unicast[i].size(); ++a) {
            sockets[i][a] = sockaddr_in{};
            sockets[i][a].sin_family = AF_INET;
            inet_pton(AF_INET, table[i].addresses[a].first, &sockets[i][a].sin_addr);
            unicast[i][a] = IP_ADAPTER_UNICAST_ADDRESS{};
            unicast[i][a].Next = a + 1 < unicast[i].size() ? &unicast[i][a + 1] : nullptr;
            unicast[i][a].Address.lpSockaddr = reinterpret_cast<sockaddr*>(&sockets[i][a]);
            unicast[i][a].OnLinkPrefixLength = UINT8(table[i].addresses[a].second);
        }
        adapters[i].FirstUnicastAddress = unicast[i].empty() ? nullptr : unicast[i].data();
    }
    EXPECT_EQ(BroadcastIpv4Of(adapters.data()), (std::vector<std::uint32_t>{0xC0A801FF, 0xAC1003FF}));
    EXPECT_TRUE(BroadcastIpv4Of(nullptr).empty());
    // This machine's own addresses on those networks, where others reach it.
    EXPECT_EQ(OwnIpv4Of(adapters.data()), (std::vector<std::uint32_t>{0xC0A80114, 0xC0A80115, 0xAC100309}));
}

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
        folder = std::string(temp) + "corvelane-files-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    void TearDown() override {
        WIN32_FIND_DATAW entry;
        const std::wstring wide(folder.begin(), folder.end());
        const HANDLE find = FindFirstFileW((wide + L"\\*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do DeleteFileW((wide + L"\\" + entry.cFileName).c_str());
            while (FindNextFileW(find, &entry));
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }
    // The running program's file name, without its folder.
    static std::string ProgramName() {
        char program[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, program, MAX_PATH);
        const std::string path(program, n < MAX_PATH ? n : 0);
        return path.substr(path.find_last_of('\\') + 1);
    }
    // Runs `step` with the test's folder as the working folder.
    template <typename Step>
    void InFolder(Step step) {
        char previous[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, previous);
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
        step();
        SetCurrentDirectoryA(previous);
    }
    std::string Read(const std::string& path) {
        std::FILE* f = OpenToRead(path.c_str());
        if (!f) return "<none>";
        std::string text(static_cast<std::size_t>(FileBytesLeft(f)), '\0');
        text.resize(std::fread(text.data(), 1, text.size(), f));
        std::fclose(f);
        return text;
    }
    std::string folder;
};

TEST_F(WindowsFiles, ReplacingAFileLeavesTheNewBytesAndNoTemporaryFile) {
    std::string error;
    const std::string path = folder + "\\settings.cfg";
    ASSERT_TRUE(ReplaceFile(path.c_str(), "first\n", 6, error));
    ASSERT_TRUE(ReplaceFile(path.c_str(), "second\r\n", 8, error));
    EXPECT_EQ(Read(path), "second\r\n") << "bytes as they are, no line-end changes";
    EXPECT_EQ(GetFileAttributesA((path + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(ReplaceFile((folder + "\\no such folder\\x.cfg").c_str(), "x", 1, error));
}

TEST_F(WindowsFiles, BytesLeftOnlyForRegularFiles) {
    std::string error;
    const std::string path = folder + "\\settings.cfg";
    ASSERT_TRUE(ReplaceFile(path.c_str(), "0123456789", 10, error));
    std::FILE* f = OpenToRead(path.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FileBytesLeft(f), 10);
    std::fseek(f, 4, SEEK_SET);
    EXPECT_EQ(FileBytesLeft(f), 6);
    std::fclose(f);
    std::FILE* device = std::fopen("NUL", "rb");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(FileBytesLeft(device), -1);
    std::fclose(device);
    EXPECT_EQ(OpenToRead((folder + "\\absent").c_str()), nullptr);
}

// A relative path missing in the working folder is found beside the program.
TEST_F(WindowsFiles, RelativePathsFallBackToTheProgramFolder) {
    const std::string name = ProgramName();
    std::string found, missing;
    InFolder([&] {
        found = ResolvePath(name.c_str());
        missing = ResolvePath("ResourceART/none.dds");
    });
    EXPECT_EQ(found, ProgramFolder() + "\\" + name);
    EXPECT_EQ(missing, "ResourceART\\none.dds");
}

// Names in UTF-8 reach the system as the letters they are, for every way a file is opened,
// written, replaced, listed and removed.
TEST_F(WindowsFiles, NamesInAnyLanguage) {
    std::string error;
    const std::string name = "r\xC3\xA9plique \xE6\x97\xA5\xE6\x9C\xAC \xD0\xB6.crv";  // "réplique 日本 ж.crv"
    const std::string path = folder + "\\" + name;
    ASSERT_TRUE(ReplaceFile(path.c_str(), "kept", 4, error));
    EXPECT_NE(GetFileAttributesW((std::wstring(folder.begin(), folder.end()) + L"\\r\u00E9plique \u65E5\u672C \u0436.crv").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "the file has the name asked for";
    EXPECT_EQ(Read(path), "kept");
    const int fd = CreateToWrite((folder + "\\\xC3\xBC.crv").c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_write(fd, "abc", 3), 3);
    _close(fd);
    EXPECT_EQ(Read(folder + "\\\xC3\xBC.crv"), "abc");
    std::vector<std::string> names = FilesInFolder(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{name, "\xC3\xBC.crv"}));
    EXPECT_TRUE(RemoveFile(path.c_str()));
    EXPECT_EQ(OpenToRead(path.c_str()), nullptr);
    EXPECT_EQ(OpenAsGiven("bad \xFF utf-8", "rb"), nullptr) << "bytes that are no UTF-8 name no file";
}

// A name that is no valid UTF-16 (a lone surrogate, which NTFS keeps) converts to nothing,
// and so FilesInFolder leaves it out instead of ending the program; bytes that are no
// UTF-8 name no file.
TEST(WideText, ConvertsValidTextAndRefusesTheRest) {
    EXPECT_EQ(Wide("r\xC3\xA9plique \xE6\x97\xA5"), L"r\u00E9plique \u65E5");
    EXPECT_EQ(Utf8(L"r\u00E9plique \u65E5"), "r\xC3\xA9plique \xE6\x97\xA5");
    EXPECT_EQ(Utf8(L"\U0001F680"), "\xF0\x9F\x9A\x80") << "a letter beyond 16 bits, from its surrogate pair";
    std::string utf8 = "left over";
    EXPECT_FALSE(ToUtf8(L"lone \xD800.crv", utf8));
    EXPECT_EQ(utf8, "");
    EXPECT_EQ(Wide("bad \xFF"), L"");
    EXPECT_EQ(Wide(""), L"");
}

// Writing never looks beside the program: a file of that name there is not replaced.
TEST_F(WindowsFiles, WritesStayWhereThePathSays) {
    const std::string name = ProgramName();
    std::string written;
    std::FILE* log = nullptr;
    InFolder([&] {
        written = ResolvePathToWrite(name.c_str());
        log = OpenFile("gfx/log.txt", "wt");
    });
    EXPECT_EQ(written, name);
    EXPECT_EQ(log, nullptr) << "no folder gfx here, and none is looked for elsewhere";
    if (log) std::fclose(log);
}

TEST_F(WindowsFiles, PathsAreMadeAbsoluteAgainstTheWorkingFolder) {
    std::string relative, absolute;
    InFolder([&] {
        relative = AbsolutePath("game.crv");
        absolute = AbsolutePath("C:\\x\\game.crv");
    });
    EXPECT_EQ(relative, folder + "\\game.crv");
    EXPECT_EQ(absolute, "C:\\x\\game.crv");
}

// Installed (the installer's marker beside the program): the person's application data;
// unpacked: beside the program.
TEST_F(WindowsFiles, TheGameKeepsItsFilesByHowItWasInstalled) {
    std::string error;
    EXPECT_EQ(DataFolderFor(folder), folder);
    ASSERT_TRUE(ReplaceFile((folder + "\\" + InstalledMarker).c_str(), "", 0, error));
    const std::string installed = DataFolderFor(folder);
    char appData[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableA("APPDATA", appData, MAX_PATH), 0u);
    EXPECT_EQ(installed, std::string(appData) + "\\Corvelane");
    EXPECT_EQ(DataFolderFor(""), "");
}

}  // namespace
