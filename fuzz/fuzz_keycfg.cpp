// Any bytes as "keycfg.cfg". What was loaded must survive a save and a second load.
#include "fuzz/fuzz_folder.h"
#include "machine/key_bindings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFuzzFile("keycfg.cfg", data, size);
    LoadKeyBindings();
    const KeyBindings loaded = keyBindings;
    SaveKeyBindings();
    LoadKeyBindings();
    if (std::memcmp(&loaded, &keyBindings, sizeof loaded) != 0) std::abort();
    return 0;
}
