// Any bytes as a network packet, and as an answer to the search for games. What a reader
// takes must write back to bytes that read the same; and the bytes, from a client, must
// leave a host's rollback session running.
#include "net/lan_discovery.h"
#include "net/packets.h"
#include "net/rollback.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A stand-in simulation: one number moved by every person's cursor.
std::uint64_t state = 0;

RollbackSession& Host() {
    static RollbackSession* session = [] {
        SessionConfig config;
        config.people = 3;
        SessionHooks hooks{
            [](std::vector<std::uint8_t>& into) {
                into.resize(sizeof state);
                std::memcpy(into.data(), &state, sizeof state);
            },
            [](const std::vector<std::uint8_t>& from) { std::memcpy(&state, from.data(), sizeof state); },
            [](std::span<const PlayerInput> inputs, bool) {
                for (const PlayerInput& in : inputs) state = state * 31 + std::uint64_t(in.cursorX + in.cursorY + in.buttons);
            },
            [] { return state; },
            [](int, std::span<const std::uint8_t>, bool) {},
        };
        auto* s = new RollbackSession(config, hooks);
        s->AddPeer(1, 1);
        s->AddPeer(2, 2);
        return s;
    }();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NetMessage message;
    if (ReadMessage(std::span(data, size), message) == CodecError::None) {
        if (const auto* input = std::get_if<InputMsg>(&message)) {
            std::array<PlayerInput, MaxRunTicks> records;
            for (int i = 0; i < input->runCount; ++i) DecodeRun(input->runs[i], PlayerInput{}, records);
        }
        // What a reader takes, a writer writes, and it reads back the same.
        std::vector<std::uint8_t> once, twice;
        if (!WriteMessage(message, once)) std::abort();
        NetMessage again;
        if (ReadMessage(once, again) != CodecError::None) std::abort();
        if (!WriteMessage(again, twice) || once != twice) std::abort();
    }
    GameAnnouncement game;
    if (ReadAnnouncement(std::span(data, size), game)) {
        const std::vector<std::uint8_t> written = WriteAnnouncement(game);
        GameAnnouncement again;
        if (!ReadAnnouncement(written, again) || !(again == game) || written != std::vector(data, data + size))
            std::abort();
    }
    IsQuery(std::span(data, size));
    RollbackSession& host = Host();
    host.Receive(1, std::span(data, size));
    host.AddLocalInput(PlayerInput{});
    host.Advance();
    host.SendInput();
    return 0;
}
