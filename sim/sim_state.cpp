#include "sim/sim_state.h"

// The hash's state lives on the stack: hashing allocates nothing.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "sim/state_fields.h"

static_assert(std::endian::native == std::endian::little, "the state buffer is written in the processor's order");

namespace {
// The buffer: a header (magic, layout, payload size, hash of the payload) and the payload.
constexpr std::uint32_t Magic = 0x54534C43;  // "CLST"
// Raised whenever the list of fields changes, so that a buffer of another layout is refused.
constexpr std::uint32_t Layout = 3;
constexpr std::size_t HeaderSize = 20;

// ---------------------------------------------------------------------------------------
// Writing: every field as it lies in memory, into a buffer (saving) or straight into the
// payload's hash (hashing alone, which needs no buffer); names are for the dump only.
// ---------------------------------------------------------------------------------------
class BufferOut {
public:
    explicit BufferOut(std::vector<std::uint8_t>& buffer) : out(buffer) {
        if (out.size() < out.capacity()) out.resize(out.capacity());
        if (out.size() < 1 << 16) out.resize(1 << 16);
    }
    void Put(const void* p, std::size_t n) {
        if (out.size() - at < n) out.resize(std::max(out.size() * 2, at + n));
        std::memcpy(out.data() + at, p, n);
        at += n;
    }
    // Seals the buffer: its true size and the header. Answers the payload's hash.
    std::uint64_t Finish() {
        out.resize(at);
        const std::uint32_t payload = static_cast<std::uint32_t>(at - HeaderSize);
        const std::uint64_t hash = XXH3_64bits(out.data() + HeaderSize, payload);
        std::memcpy(out.data(), &Magic, 4);
        std::memcpy(out.data() + 4, &Layout, 4);
        std::memcpy(out.data() + 8, &payload, 4);
        std::memcpy(out.data() + 12, &hash, 8);
        return hash;
    }

private:
    std::vector<std::uint8_t>& out;
    std::size_t at = HeaderSize;
};

// The payload's hash as the buffer's would be: its bytes gathered in a chunk at a time.
class HashOut {
public:
    HashOut() { XXH3_64bits_reset(&state); }

    void Put(const void* p, std::size_t n) {
        if (sizeof chunk - used < n) {
            Flush();
            if (n >= sizeof chunk) {
                XXH3_64bits_update(&state, p, n);
                return;
            }
        }
        std::memcpy(chunk + used, p, n);
        used += n;
    }
    std::uint64_t Finish() {
        Flush();
        return XXH3_64bits_digest(&state);
    }

private:
    void Flush() {
        XXH3_64bits_update(&state, chunk, used);
        used = 0;
    }

    XXH3_state_t state;
    std::uint8_t chunk[4096];
    std::size_t used = 0;
};

template <class Out>
class Writer {
public:
    explicit Writer(Out& o) : out(o) {}

    void I32(const char*, const std::int32_t& x) { out.Put(&x, 4); }
    void U32(const char*, const std::uint32_t& x) { out.Put(&x, 4); }
    void F32(const char*, const float& x) { out.Put(&x, 4); }
    void V3(const char*, const Vec3& x) { out.Put(&x, 12); }
    void Bool(const char*, const bool& x) {
        const std::uint8_t b = x ? 1 : 0;
        out.Put(&b, 1);
    }
    template <class E>
    void Ranged(const char*, const E& x, std::int32_t, std::int32_t) {
        const std::int32_t v = static_cast<std::int32_t>(x);
        out.Put(&v, 4);
    }
    void Enter(const char*, int) {}
    void Leave() {}
    template <class T, class F>
    void List(const char*, const std::vector<T>& list, int, F&& fields) {
        const std::int32_t n = static_cast<std::int32_t>(list.size());
        out.Put(&n, 4);
        for (const T& item : list) fields(*this, item);
    }
    void Particles(const char*, const std::vector<Particle>& list) {
        const std::int32_t n = static_cast<std::int32_t>(list.size());
        out.Put(&n, 4);
        // An empty list may have no storage at all to copy from.
        if (n > 0) out.Put(list.data(), list.size() * sizeof(Particle));
    }

private:
    Out& out;
};

// ---------------------------------------------------------------------------------------
// Reading. The first pass (Apply false) only checks: every read stays inside the buffer,
// every count and index within its range, and nothing is changed. The second pass, run
// only on a buffer the first accepted, puts the values in place.
// ---------------------------------------------------------------------------------------
template <bool Apply>
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}

    bool ok = true;
    bool AtEnd() const { return at == end; }

    void I32(const char*, std::int32_t& x) { Get(x); }
    void U32(const char*, std::uint32_t& x) { Get(x); }
    void F32(const char*, float& x) { Get(x); }
    void V3(const char*, Vec3& x) {
        Vec3 v;
        if (Take(&v, 12) && Apply) x = v;
    }
    void Bool(const char*, bool& x) {
        std::uint8_t b = 0;
        if (!Take(&b, 1)) return;
        if (b > 1) ok = false;
        if (Apply) x = b != 0;
    }
    template <class E>
    void Ranged(const char*, E& x, std::int32_t lo, std::int32_t hi) {
        std::int32_t v = 0;
        if (!Take(&v, 4)) return;
        if (v < lo || v > hi) ok = false;
        if (Apply && ok) x = static_cast<E>(v);
    }
    void Enter(const char*, int) {}
    void Leave() {}
    template <class T, class F>
    void List(const char*, std::vector<T>& list, int most, F&& fields) {
        const std::int32_t n = Count(most);
        if (!ok) return;
        if constexpr (!Apply) {
            T scratch{};
            for (int i = 0; i < n && ok; ++i) fields(*this, scratch);
        } else {
            list.resize(std::size_t(n));
            for (T& item : list) fields(*this, item);
        }
    }
    void Particles(const char*, std::vector<Particle>& list) {
        const std::int32_t n = Count(MaxParticles);
        if (!ok) return;
        const std::size_t bytes = std::size_t(n) * sizeof(Particle);
        if (static_cast<std::size_t>(end - at) < bytes) {
            ok = false;
            return;
        }
        if constexpr (!Apply) {
            for (int i = 0; i < n && ok; ++i) {
                Particle p;
                std::memcpy(&p, at + std::size_t(i) * sizeof(Particle), sizeof p);
                if (p.texture < ParticleP1 || p.texture > ParticleP2) ok = false;
            }
        } else {
            list.resize(std::size_t(n));
            if (n > 0) std::memcpy(list.data(), at, bytes);
        }
        at += bytes;
    }

private:
    // A list's count, needed in both passes, so it is read here rather than through
    // Ranged, which only the second pass lets write.
    std::int32_t Count(int most) {
        std::int32_t n = 0;
        if (!Take(&n, 4)) return 0;
        if (n < 0 || n > most) ok = false;
        return n;
    }
    template <class T>
    void Get(T& x) {
        T v;
        if (Take(&v, sizeof v) && Apply) x = v;
    }
    bool Take(void* p, std::size_t n) {
        if (!ok || static_cast<std::size_t>(end - at) < n) {
            ok = false;
            return false;
        }
        std::memcpy(p, at, n);
        at += n;
        return true;
    }

    const std::uint8_t* at;
    const std::uint8_t* end;
};
}  // namespace

std::uint64_t SaveState(const SimState& s, std::vector<std::uint8_t>& buffer) {
    BufferOut out(buffer);
    Writer w(out);
    state_fields::VisitState(w, s);
    return out.Finish();
}

bool LoadState(SimState& s, const std::uint8_t* data, std::size_t size) {
    if (!data || size < HeaderSize) return false;
    std::uint32_t magic = 0, layout = 0, payload = 0;
    std::uint64_t hash = 0;
    std::memcpy(&magic, data, 4);
    std::memcpy(&layout, data + 4, 4);
    std::memcpy(&payload, data + 8, 4);
    std::memcpy(&hash, data + 12, 8);
    if (magic != Magic || layout != Layout || payload != size - HeaderSize) return false;
    if (XXH3_64bits(data + HeaderSize, payload) != hash) return false;

    Reader<false> check(data + HeaderSize, payload);
    state_fields::VisitState(check, s);
    if (!check.ok || !check.AtEnd()) return false;
    Reader<true> apply(data + HeaderSize, payload);
    state_fields::VisitState(apply, s);
    return apply.ok;
}

std::uint64_t StateHash(const SimState& s) {
    HashOut out;
    Writer w(out);
    state_fields::VisitState(w, s);
    return out.Finish();
}

std::uint64_t SavedHash(const std::vector<std::uint8_t>& buffer) {
    if (buffer.size() < HeaderSize) return 0;
    std::uint64_t hash = 0;
    std::memcpy(&hash, buffer.data() + 12, 8);
    return hash;
}
