/*
 * Writes and reads start settings with one Serialize template that both ByteWriter and ByteReader
 * run, so the field order cannot differ between them. A layout version comes first, and range
 * checks apply in both directions.
 */
#include "netgame/start_settings.h"

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

namespace {
// Raised whenever the layout below changes.
constexpr std::uint8_t Layout = 1;

template <class S>
void Serialize(S& s, StartSettings& m) {
    s.Version(Layout);
    s.U8(m.rules);
    s.U64(m.world);
    std::uint32_t delay = std::uint32_t(m.nextRoundDelay);
    s.U32(delay);
    // A negative delay cast to uint32 exceeds the limit too. The failed check makes the writer not
    // Ok, so it returns an empty result.
    s.Check(delay <= std::uint32_t(MaxNextRoundDelay));
    // Only the reader copies the checked value back.
    if constexpr (S::Reading) m.nextRoundDelay = std::int32_t(delay);
    s.U8(m.inputDelay);
    s.Check(m.inputDelay <= MaxInputDelay);
}
}  // namespace

std::vector<std::uint8_t> WriteStartSettings(const StartSettings& s) {
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    // A writer only reads the settings it is given.
    Serialize(w, const_cast<StartSettings&>(s));
    if (!w.Ok()) out.clear();
    return out;
}

bool ReadStartSettings(std::span<const std::uint8_t> in, StartSettings& out) {
    StartSettings settings;
    ByteReader r(in);
    Serialize(r, settings);
    r.Finish();
    if (!r.Ok()) return false;
    // `out` is assigned only after every check passed, so a failed read leaves it as it was.
    out = settings;
    return true;
}
