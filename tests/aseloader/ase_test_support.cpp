#include "tests/aseloader/ase_test_support.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

void AseTest::SetUp()
{
    namespace fs = std::filesystem;
    oldDirectory_ = fs::current_path().string();
    std::random_device random;
    fs::path directory;
    do
        directory = fs::temp_directory_path() / ("asetest." + std::to_string(random()));
    while (!fs::create_directory(directory));
    directory_ = directory.string();
    fs::current_path(directory);
}

// The loader keeps its log open until the next load, and Windows cannot remove an open
// file: a folder that cannot go yet is removed after a later test.
void AseTest::TearDown()
{
    static std::vector<std::string> left;
    std::filesystem::current_path(oldDirectory_);
    left.push_back(directory_);
    std::erase_if(left, [](const std::string& folder) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        return !error;
    });
}

AseScene* AseTest::Load(const std::string& text)
{
    std::ofstream("model.ase", std::ios::binary) << text;
    testing::internal::CaptureStderr();
    AseScene* scene = ase_load_file("model.ase");
    stderrText = testing::internal::GetCapturedStderr();
    return scene;
}

// The log is a text file: its lines end as the system's text files do.
std::string AseTest::LogText() const
{
    std::ifstream in("log.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
