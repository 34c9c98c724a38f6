// The summary tool on whole and damaged files: a damaged file still shows what was read
// before the damage, and the exit status says that the file was not whole.
#include "tests/model3ds/fixture_3ds.h"

#include <sys/wait.h>

#include <cstdio>

namespace {

struct DumpResult {
    int status;
    std::string out;
};

DumpResult Dump(const std::string& path) {
    DumpResult run{-1, {}};
    std::FILE* pipe = popen(("\"" DUMP3DS "\" \"" + path + "\" 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

using Dump3dsTest = Model3DSTest;

TEST_F(Dump3dsTest, DamagedFileShowsWhatWasKeptAndFails) {
    const std::string whole =
        Primary(Editor(Material("Red", 255, 0, 0) + Mesh(Square("Wing", 0, 0, 1, 1, "Red")) + Chunk(0x4000, Str("Tail"))));
    // Cut inside the second object: the material and the first object were read whole.
    const std::string cut = whole.substr(0, whole.size() - 3);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    } cases[] = {{"whole.3ds", whole, 0}, {"cut.3ds", cut, 1}};
    for (const Case& c : cases) {
        const DumpResult run = Dump(Write(c.name, c.bytes));
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.out.find("material 0 \"Red\": colour 255 0 0"), std::string::npos) << c.name << ":\n" << run.out;
        EXPECT_NE(run.out.find("object \"Wing\": 4 vertices, 2 faces"), std::string::npos) << c.name << ":\n" << run.out;
    }
    // Damaged before anything was read whole: nothing to show.
    const DumpResult nothing = Dump(Write("early.3ds", whole.substr(0, 10)));
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
}

}  // namespace
