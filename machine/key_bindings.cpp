#include "machine/key_bindings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "platform/files.h"

KeyBindings keyBindings{};

namespace {
constexpr const char* kFileName = "keycfg.cfg";

// The file's one layout, for reading and writing alike: the block's 23 words in order,
// each a little-endian 32-bit integer.
template <class S>
void Describe(S& s, KeyBindings& k) {
    for (std::int32_t* binding : {&k.Boost, &k.Brake, &k.HardRight, &k.HardLeft, &k.Fire, &k.AltFire, &k.Gesture})
        s.I32(*binding);
    for (std::int32_t* pattern : {k.GestureDownLeft, k.GestureDownRight, k.GestureRight, k.GestureLeft})
        for (int i = 0; i < 4; ++i) s.I32(pattern[i]);
}

void SetGesturePatterns(KeyBindings& k) {
    const std::int32_t downLeft[4] = {4, 2, 0, 0};
    const std::int32_t downRight[4] = {4, 1, 0, 0};
    const std::int32_t right[4] = {1, 0, 0, 0};
    const std::int32_t left[4] = {2, 0, 0, 0};
    std::memcpy(k.GestureDownLeft, downLeft, sizeof downLeft);
    std::memcpy(k.GestureDownRight, downRight, sizeof downRight);
    std::memcpy(k.GestureRight, right, sizeof right);
    std::memcpy(k.GestureLeft, left, sizeof left);
}
}  // namespace

void LoadKeyBindings() {
    keyBindings = KeyBindings{};
    if (std::FILE* f = OpenFile(kFileName, "rb")) {
        std::vector<std::uint8_t> bytes(sizeof(KeyBindings));
        // A short file fills only its length; the bytes after it stay zero.
        std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        ByteReader reader(bytes);
        Describe(reader, keyBindings);
    } else {
        keyBindings.Boost = 17;     // W
        keyBindings.Brake = 31;     // S
        keyBindings.HardRight = 32; // D
        keyBindings.HardLeft = 30;  // A
        keyBindings.Fire = 259;     // first mouse button
        keyBindings.AltFire = 57;   // Space
        keyBindings.Gesture = 260;  // second mouse button
        // A first start that cannot write the file plays with the defaults, and writes
        // them again next time.
        std::string unwritten;
        SaveKeyBindings(unwritten);
    }
    SetGesturePatterns(keyBindings);
}

bool SaveKeyBindings(std::string& error) {
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    KeyBindings written = keyBindings;
    Describe(writer, written);
    std::string why;
    if (ReplaceFile(kFileName, bytes.data(), bytes.size(), why)) return true;
    error = std::string("Key bindings could not be saved to ") + kFileName + ": " + why;
    return false;
}

const char* BindingName(int index) {
    static const char* const names[BindingCount] = {"Boost", "Brake", "HardRight", "HardLeft",
                                                    "Fire", "AltFire", "Gesture"};
    return index >= 0 && index < BindingCount ? names[index] : "";
}

std::int32_t* BindingAt(int index) {
    if (index < 0 || index >= BindingCount) return nullptr;
    std::int32_t* bindings[BindingCount] = {&keyBindings.Boost, &keyBindings.Brake, &keyBindings.HardRight,
                                            &keyBindings.HardLeft, &keyBindings.Fire, &keyBindings.AltFire,
                                            &keyBindings.Gesture};
    return bindings[index];
}

bool BindKey(int index, std::int32_t code) {
    std::int32_t* target = BindingAt(index);
    if (!target) return false;
    for (int i = 0; i < BindingCount; ++i) {
        std::int32_t* other = BindingAt(i);
        if (other != target && *other == code) *other = *target;
    }
    *target = code;
    return true;
}
