#include "tests/aseloader/ase_test_support.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

void AseTest::SetUp()
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDirectory_ = cwd;
    std::string pattern = (std::filesystem::temp_directory_path() / "asetest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    ASSERT_EQ(chdir(directory_.c_str()), 0);
}

void AseTest::TearDown()
{
    ASSERT_EQ(chdir(oldDirectory_.c_str()), 0);
    std::filesystem::remove_all(directory_);
}

AseScene* AseTest::Load(const std::string& text)
{
    std::ofstream("model.ase", std::ios::binary) << text;
    testing::internal::CaptureStderr();
    AseScene* scene = ase_load_file("model.ase");
    stderrText = testing::internal::GetCapturedStderr();
    return scene;
}

std::string AseTest::LogText() const
{
    return ReadWholeFile("log.txt");
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
