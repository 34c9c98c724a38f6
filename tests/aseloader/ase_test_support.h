#pragma once

#include <gtest/gtest.h>

#include <string>

#include "aseloader/ase_loader.h"
#include "aseloader/ase_scanner.h"

// Runs each test in a fresh temporary directory, so that "log.txt" and model files
// of one test never meet another's.
class AseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to a model file and loads it through ase_load_file, which starts a
    // fresh log. Standard error of the load is kept in stderrText.
    AseScene* Load(const std::string& text);
    std::string LogText() const;

    std::string stderrText;

private:
    std::string oldDirectory_;
    std::string directory_;
};

std::string ReadWholeFile(const std::string& path);

// The header every loadable fixture starts with.
inline const std::string kAseHeader = "*3DSMAX_ASCIIEXPORT\t200\n";
