// A load that runs out of memory, with the process's address space capped (a limit
// Linux enforces; the other ASE tests run on every system).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/aseloader/ase_test_support.h"

namespace {

class AseCappedMemory : public AseTest {};

// With the address space capped, a large (but allowed) count cannot be allocated: the
// load fails with a parse error instead of crashing. White space after the count makes
// room in the file for the entries it announces.
TEST_F(AseCappedMemory, FailedAllocationIsAParseError)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap leaves";
#else
    std::ofstream("big.ase") << kAseHeader + "*GEOMOBJECT {\n*MESH {\n*MESH_NUMVERTEX 1000000" +
                                    std::string(8000000, ' ') + "\n}\n}\n";
    auto loadCapped = [this] {
        long pages = 0;
        FILE* statm = fopen("/proc/self/statm", "r");
        if (!statm || fscanf(statm, "%ld", &pages) != 1)
            return 3;
        fclose(statm);
        rlim_t cap = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + (8u << 20);
        rlimit limit = {cap, cap};
        setrlimit(RLIMIT_AS, &limit);
        AseScene* scene = ase_load_file("big.ase");
        return scene == nullptr && LogText().ends_with(": Out of memory\n") ? 0 : 1;
    };
    EXPECT_EXIT(exit(loadCapped()), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
