#include "machine/key_bindings.h"

#include <cerrno>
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

// Why "keycfg.cfg" could not be read at start-up; empty when it was read or missing.
std::string unreadable;

void SetDefaultKeys(KeyBindings& k) {
    k.Boost = 17;     // W
    k.Brake = 31;     // S
    k.HardRight = 32; // D
    k.HardLeft = 30;  // A
    k.Fire = 259;     // first mouse button
    k.AltFire = 57;   // Space
    k.Gesture = 260;  // second mouse button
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

bool LoadKeyBindings(std::string& error) {
    error.clear();
    keyBindings = KeyBindings{};
    unreadable.clear();
    std::FILE* f = OpenFile(kFileName, "rb");
    const bool missing = !f && errno == ENOENT;
    if (f) {
        std::vector<std::uint8_t> bytes(sizeof(KeyBindings));
        // A short file fills only its length; the bytes after it stay zero.
        errno = 0;
        std::fread(bytes.data(), 1, bytes.size(), f);
        if (std::ferror(f)) unreadable = std::strerror(errno ? errno : EIO);
        std::fclose(f);
        ByteReader reader(bytes);
        Describe(reader, keyBindings);
    } else if (!missing) {
        // The file is there but cannot be opened (no permission, locked by another program):
        // it holds the person's bindings, which the defaults must not replace.
        unreadable = std::strerror(errno);
    }
    if (missing) {
        SetDefaultKeys(keyBindings);
        // A first start that cannot write the file plays with the defaults, and writes
        // them again next time.
        std::string unwritten;
        SaveKeyBindings(unwritten);
    } else if (!unreadable.empty()) {
        SetDefaultKeys(keyBindings);
        error = std::string(kFileName) + " cannot be read (" + unreadable +
                "): the default keys hold for this run, and changes to them are not saved";
    }
    SetGesturePatterns(keyBindings);
    return error.empty();
}

bool SaveKeyBindings(std::string& error) {
    if (!unreadable.empty()) {
        error = std::string("Key bindings are not saved: ") + kFileName + " could not be read at start";
        return false;
    }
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
