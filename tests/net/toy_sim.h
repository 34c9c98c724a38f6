#pragma once

// A small deterministic simulation standing in for the game in the network tests: a few
// numbers per person moved by its input and by a seeded generator, saved as plain bytes.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "sim/player_input.h"
#include "net/rollback.h"

struct ToySim {
    struct State {
        std::uint64_t random = 0x2545F4914F6CDD1Dull;
        std::int32_t x[8] = {}, y[8] = {};
        std::uint32_t score[8] = {};
        std::uint32_t ticks = 0;
        std::uint32_t unused = 0;  // no padding: the bytes are hashed
    } state;
    // Ticks run for the first time (not re-run), by tick: each must be exactly one.
    std::vector<int> firstRuns;
    std::uint32_t skewAt = 0;  // when set, this machine goes wrong at that tick
    int loads = 0;             // states the session put back

    void Advance(std::span<const PlayerInput> inputs, bool rerunning) {
        if (!rerunning) {
            if (firstRuns.size() <= state.ticks) firstRuns.resize(state.ticks + 1);
            ++firstRuns[state.ticks];
        }
        for (std::size_t p = 0; p < inputs.size(); ++p) {
            state.random ^= state.random << 13, state.random ^= state.random >> 7, state.random ^= state.random << 17;
            state.x[p] += inputs[p].cursorX / 8 + int(state.random & 3);
            state.y[p] += inputs[p].cursorY / 8;
            if (inputs[p].buttons & InputFire) state.score[p] += std::uint32_t(state.random >> 60) + state.ticks % 7;
        }
        if (skewAt && state.ticks == skewAt) ++state.score[0];
        ++state.ticks;
    }

    std::uint64_t Hash() const {
        std::uint64_t h = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&state);
        for (std::size_t i = 0; i < sizeof state; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        return h;
    }

    // The session's hooks over this simulation; `send` is the network's.
    SessionHooks Hooks(std::function<void(int, std::span<const std::uint8_t>, bool)> send) {
        return SessionHooks{
            [this](std::vector<std::uint8_t>& into) {
                into.resize(sizeof state);
                std::memcpy(into.data(), &state, sizeof state);
                return Hash();
            },
            [this](const std::vector<std::uint8_t>& from) {
                ++loads;
                std::memcpy(&state, from.data(), sizeof state);
            },
            [this](std::span<const PlayerInput> in, bool rerunning) { Advance(in, rerunning); },
            std::move(send),
        };
    }
};

// Scripted input: what person p does in tick t, as a mouse-steered pilot would: spells of
// 16 to 64 ticks in which the cursor sweeps a little every tick (each tick's record differs
// from the last, so every prediction fails) alternate with spells in which it is held;
// fire and boost change at spell boundaries.
inline PlayerInput ScriptedInput(int person, std::uint32_t tick) {
    auto mix = [](std::uint32_t k) {
        k = (k ^ (k >> 16)) * 0x45D9F3Bu;
        return k ^ (k >> 16);
    };
    const std::uint32_t length = 16 + std::uint32_t(person) * 6;
    const std::uint32_t spell = tick / length, into = tick % length;
    const std::uint32_t k = mix(spell * 8 + std::uint32_t(person) + 1);
    const int baseX = int(k % 601) - 300, baseY = int((k >> 10) % 601) - 300;
    const bool sweeping = (k >> 20) & 1;
    const int step = sweeping ? int((k >> 21) % 9) - 4 : 0;
    PlayerInput in;
    in.cursorX = std::int16_t(baseX + step * int(into));
    in.cursorY = std::int16_t(baseY - step * int(into) / 2);
    in.buttons = std::uint8_t((k >> 25) & (InputFire | InputBoost));
    return in;
}
