#include "machine/key_bindings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "program/notice.h"

KeyBindings keyBindings{};

namespace {
constexpr const char* kFileName = "keycfg.cfg";
constexpr int kWords = sizeof(KeyBindings) / 4;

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
        unsigned char bytes[sizeof(KeyBindings)] = {};
        // A short file fills only its length; the bytes after it stay zero.
        std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        std::int32_t words[kWords];
        for (int w = 0; w < kWords; ++w) {
            const unsigned char* b = bytes + 4 * w;
            std::uint32_t u = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
            words[w] = static_cast<std::int32_t>(u);
        }
        std::memcpy(&keyBindings, words, sizeof words);
    } else {
        keyBindings.Boost = 17;     // W
        keyBindings.Brake = 31;     // S
        keyBindings.HardRight = 32; // D
        keyBindings.HardLeft = 30;  // A
        keyBindings.Fire = 259;     // first mouse button
        keyBindings.AltFire = 57;   // Space
        keyBindings.Gesture = 260;  // second mouse button
        SaveKeyBindings();
    }
    SetGesturePatterns(keyBindings);
}

bool SaveKeyBindings() {
    std::int32_t words[kWords];
    std::memcpy(words, &keyBindings, sizeof words);
    unsigned char bytes[sizeof(KeyBindings)];
    for (int w = 0; w < kWords; ++w) {
        std::uint32_t u = static_cast<std::uint32_t>(words[w]);
        for (int i = 0; i < 4; ++i) bytes[4 * w + i] = static_cast<unsigned char>(u >> (8 * i));
    }
    // A failed write keeps the old file whole; a first start without a file writes the
    // defaults again next time.
    return ReplaceFile(kFileName, bytes, sizeof bytes);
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
    if (!SaveKeyBindings()) {
        ShowNotice(std::string("Key bindings could not be saved to ") + kFileName + ": " + std::strerror(errno));
    }
    return true;
}
