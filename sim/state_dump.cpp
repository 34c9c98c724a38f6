/*
 * Turns a game's state into text lines by walking the shared field list with a visitor that writes
 * one "path value" line per field. Dumper keeps a stack of name prefixes, pushed by Enter and
 * popped by Leave, so a nested field carries its record's path. A list writes its count, then each
 * item under an indexed prefix.
 */
#include "sim/state_dump.h"

#include <cinttypes>
#include <cstdio>

#include "sim/state_fields.h"

namespace {
std::string Number(float v) {
    char text[32];
    // Nine significant digits tell any two floats apart, so equal text means equal values.
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

class Dumper {
public:
    explicit Dumper(std::vector<std::string>& lines) : out(lines) {}

    void I32(const char* name, const std::int32_t& x) { Line(name, std::to_string(x)); }
    void U32(const char* name, const std::uint32_t& x) { Line(name, std::to_string(x)); }
    void F32(const char* name, const float& x) { Line(name, Number(x)); }
    void V3(const char* name, const Vec3& x) { Line(name, Number(x.x) + " " + Number(x.y) + " " + Number(x.z)); }
    void Bool(const char* name, const bool& x) { Line(name, x ? "1" : "0"); }
    template <class E>
    void Ranged(const char* name, const E& x, std::int32_t, std::int32_t) {
        Line(name, std::to_string(static_cast<std::int32_t>(x)));
    }
    // A record's fields are named after it: "crafts[3].", "pilot.".
    void Enter(const char* name, int index) {
        // At the top level, Enter("crafts", 3) pushes "crafts[3]." and a later "health" prints as
        // "crafts[3].health 87.5"; index -1 gives "pilot." with no brackets.
        paths.push_back(Path(name) + (index >= 0 ? "[" + std::to_string(index) + "]" : "") + ".");
    }
    void Leave() { paths.pop_back(); }
    template <class T, class F>
    void List(const char* name, const std::vector<T>& list, int, F&& fields) {
        Line(name, std::to_string(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            Enter(name, int(i));
            fields(*this, list[i]);
            Leave();
        }
    }
    // Unlike saving, which copies particles as one block, the dump goes through them field by
    // field.
    void Particles(const char* name, const std::vector<Particle>& list) {
        List(name, list, MaxParticles, [](Dumper& d, const Particle& p) { state_fields::VisitParticle(d, p); });
    }

private:
    // Only the innermost prefix is needed, since each pushed prefix already holds its parent's.
    std::string Path(const char* name) const { return (paths.empty() ? std::string() : paths.back()) + name; }
    void Line(const char* name, const std::string& value) { out.push_back(Path(name) + " " + value); }

    std::vector<std::string>& out;
    std::vector<std::string> paths;
};
}  // namespace

std::vector<std::string> DumpState(const SimState& s) {
    std::vector<std::string> lines;
    Dumper d(lines);
    state_fields::VisitState(d, s);
    return lines;
}

bool DumpSavedState(const std::uint8_t* data, std::size_t size, std::vector<std::string>& lines) {
    lines.clear();
    // A fresh state is loaded into, so a refused buffer leaves `lines` as cleared above.
    SimState s;
    if (!LoadState(s, data, size)) return false;
    lines = DumpState(s);
    return true;
}
