// ASE text of any content through the memory entry point; the scene is freed again.
#include "aseloader/ase_loader.h"
#include "fuzz/fuzz_folder.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();  // the error log goes there
    if (size > INT_MAX) return 0;
    ase_free_scene(ase_load_memory(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    return 0;
}
