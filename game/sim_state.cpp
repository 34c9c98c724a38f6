/*
 * Serialises the simulation state to a byte buffer and back, and hashes it. VisitState walks the
 * state in one fixed order. Writer appends each field's bytes, and Reader runs twice over the same
 * fields: first to check without changing anything, then to apply. SaveState writes the payload
 * and then a 20-byte header holding the magic, layout, payload size and an XXH3 hash of the
 * payload. LoadState refuses a wrong header, a wrong hash, a failed check or leftover bytes before
 * it changes anything. StateHash saves into a reused buffer and returns that hash.
 */
#include "game/sim_state.h"

#include <xxhash.h>

#include <bit>
#include <cstring>
#include <type_traits>

#include "combat/skirmish_pilot.h"
#include "combat/weapon.h"
#include "game/game_state.h"
#include "game/players.h"
#include "game/round.h"
#include "game/player_control.h"
#include "platform/random.h"
#include "render/particle_system.h"

// Values are copied byte for byte with no swapping, so the buffer's layout is the little-endian
// one.
static_assert(std::endian::native == std::endian::little, "the state buffer is written in the processor's order");
// Each particle is copied as one 72-byte block, so its layout must not change unnoticed.
static_assert(std::is_trivially_copyable_v<Particle> && sizeof(Particle) == 72, "a particle is saved as one block");

namespace {
// The buffer: a header (magic, layout, payload size, hash of the payload) and the payload.
constexpr std::uint32_t Magic = 0x54534C43;  // "CLST"
// Raised whenever the list below changes, so that a buffer of another layout is refused.
constexpr std::uint32_t Layout = 2;
// The header is 4 bytes of magic, 4 of layout, 4 of payload size and 8 of hash, 20 in all.
constexpr std::size_t HeaderSize = 20;

// The kind is stored as one byte before each weapon's fields, and Reader refuses a kind above
// Missiles.
enum WeaponKind : std::uint8_t { NoWeapon, Plasma, Bombs, Missiles };

// ---------------------------------------------------------------------------------------
// The one list of everything the tick reads and writes. Save, load and hash all go through
// it, so they cannot disagree: a new piece of state gets one line here. Pointers between
// records are written as indices, weapons with their kind.
// ---------------------------------------------------------------------------------------
template <class V>
void VisitCraft(V& v, Craft& c) {
    v.V3(c.position);
    v.V3(c.velocity);
    v.V3(c.up);
    v.F32(c.radius);
    v.V3(c.startVelocity);
    v.V3(c.startUp);
    v.F32(c.recoilTimer);
    // A state outside this range refuses the whole load rather than being clamped.
    v.Ranged(c.state, 0, Dead);
    v.Ranged(c.maneuverKind, 0, 4);
    v.F32(c.maneuverStep);
    v.Weapon(c.primary);
    v.Weapon(c.secondary);
    v.F32(c.health);
    v.F32(c.energy);
    v.I32(c.score);
    v.I32(c.rank);
    // The reference is stored as a craft index, with -1 for null.
    v.CraftRef(c.lastAttacker);
    v.V3(c.aim);
    // model and texture are how the craft is drawn: not the simulation's.
}

template <class V>
void VisitSkirmishPilot(V& v, SkirmishPilot& p) {
    v.CraftRef(p.craft);
    v.Ranged(p.target, -1, MaxCrafts - 1);
    v.I32(p.targetTicks);
    v.I32(p.reaction);
    v.V3(p.seenPosition);
    v.V3(p.seenVelocity);
    v.I32(p.seenAge);
    v.V3(p.aimError);
    v.I32(p.primaryHeld);
    v.Bool(p.charging);
    v.Bool(p.secondaryHeld);
    v.I32(p.fireCooldown);
    v.I32(p.evadeCooldown);
    v.Bool(p.pursued);
    v.Bool(p.hit);
    v.F32(p.lastHealth);
    v.I32(p.respawnTicks);
}

template <class V>
void VisitPerson(V& v, PlayerState& p) {
    // Cursor values beyond CursorLimit in either direction refuse the load.
    v.Ranged(p.cursorX, -CursorLimit, CursorLimit);
    v.Ranged(p.cursorY, -CursorLimit, CursorLimit);
    v.Bool(p.primaryDown);
    v.Bool(p.secondaryDown);
    // All four stroke slots are stored, not only the recorded ones.
    for (std::int32_t& s : p.gestures.strokes) v.Ranged(s, NoStroke, StrokeDown);
    v.Ranged(p.gestures.strokeCount, 0, 3);
    v.Ranged(p.gestures.lastStroke, NoStroke, StrokeDown);
    v.Bool(p.fireHeld);
    v.Bool(p.nextRoundFireDown);
    v.V3(p.camera.eye);
    v.V3(p.camera.step);
    v.V3(p.camera.up);
    v.V3(p.camera.target);
    v.V3(p.camera.destination);
    v.V3(p.message.position);
    v.F32(p.message.life);
    v.Text(p.message.text);
}

template <class V>
void VisitState(V& v) {
    // The random state comes first, so a load restores the generator's place in its sequence.
    v.Random();
    v.Ranged(gameState, Countdown, GameOver);
    v.I32(countdown);
    v.Ranged(craftCount, 0, MaxCrafts);
    // All MaxCrafts slots are stored, not only the craftCount in use, so unused craft also count
    // toward the hash.
    for (Craft& c : crafts) VisitCraft(v, c);
    // Rank entries are stored as craft indices and must name a craft: -1 is refused on load.
    for (Craft*& c : rankTable) v.CraftIndex(c);
    v.I32(scoreLead);
    v.F32(cruiseHeight);
    v.I32(endCounter);
    v.I32(endLimit);
    v.Bool(forfeited);
    v.Ranged(nextRoundDelay, 0, INT32_MAX);
    v.Ranged(roundOverTicks, 0, INT32_MAX);
    v.Ranged(roundRules.mode, ClassicMode, SkirmishMode);
    v.Ranged(roundRules.skill, 0, 15);
    v.CraftRef(pilot.craft);
    v.GoalRef(pilot.goal);
    v.I32(pilot.mode);
    v.Bool(skirmishRound);
    v.Ranged(skirmishSkill, 0, 15);
    for (SkirmishPilot& p : skirmishPilots) VisitSkirmishPilot(v, p);
    v.Ranged(playerCount, 1, MaxPlayers);
    for (PlayerState& p : players) VisitPerson(v, p);
    // Projectiles are stored in list order, and the load keeps that order.
    v.template List<Projectile>(ProjectileList, MaxProjectiles, [](V& w, Projectile& p) {
        w.V3(p.position);
        w.V3(p.velocity);
        w.V3(p.up);
        w.F32(p.damage);
        w.CraftRef(p.owner);
        w.Ranged(p.kind, 0, MissileKind);
        w.F32(p.lifetime);
        w.F32(p.radius);
    });
    v.template List<PowerUp>(powerUps, MaxPowerUps, [](V& w, PowerUp& u) {
        w.V3(u.position);
        w.Ranged(u.type, 0, 8);
        w.CraftRef(u.craft);
        w.F32(u.life);
    });
    // Particles are plain numbers throughout: one block each keeps the largest list cheap.
    v.template List<Particle>(particleSystem.particles, MaxParticles, [](V& w, Particle& p) { w.Particle(p); });
}

// ---------------------------------------------------------------------------------------
// Writing.
// ---------------------------------------------------------------------------------------
std::int32_t CraftIndexOf(const Craft* c) { return c ? static_cast<std::int32_t>(c - crafts) : -1; }

// Null gives NoWeapon, Plasma is tested before Missile, and any other weapon counts as Bombs.
WeaponKind KindOf(Weapon* w) {
    if (!w) return NoWeapon;
    if (dynamic_cast<PlasmaWeapon*>(w)) return Plasma;
    if (dynamic_cast<MissileWeapon*>(w)) return Missiles;
    return Bombs;
}

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& buffer) : out(buffer) {
        // Growing to the existing capacity lets a reused buffer write without reallocating. A
        // first save gets at least 65536 bytes.
        if (out.size() < out.capacity()) out.resize(out.capacity());
        if (out.size() < 1 << 16) out.resize(1 << 16);
        // Writing starts after the header, which Finish fills once the payload size and hash are
        // known.
        at = HeaderSize;
    }
    // Seals the buffer: its true size and the header.
    void Finish() {
        // Shrinking to the bytes written keeps the capacity for the next save.
        out.resize(at);
        const std::uint32_t payload = static_cast<std::uint32_t>(at - HeaderSize);
        // The hash covers only the payload, not the header.
        const std::uint64_t hash = XXH3_64bits(out.data() + HeaderSize, payload);
        std::memcpy(out.data(), &Magic, 4);
        std::memcpy(out.data() + 4, &Layout, 4);
        std::memcpy(out.data() + 8, &payload, 4);
        std::memcpy(out.data() + 12, &hash, 8);
    }

    void I32(std::int32_t& x) { Put(&x, 4); }
    void F32(float& x) { Put(&x, 4); }
    void V3(Vec3& x) { Put(&x, 12); }
    void Bool(bool& x) {
        const std::uint8_t b = x ? 1 : 0;
        Put(&b, 1);
    }
    template <class E>
    void Ranged(E& x, std::int32_t, std::int32_t) {
        // The bounds apply only on load; here every ranged value is widened to 4 bytes.
        const std::int32_t v = static_cast<std::int32_t>(x);
        Put(&v, 4);
    }
    void Random() {
        const std::uint32_t s = RandomState();
        Put(&s, 4);
    }
    void CraftRef(Craft*& c) {
        const std::int32_t i = CraftIndexOf(c);
        Put(&i, 4);
    }
    void CraftIndex(Craft*& c) { CraftRef(c); }
    // The pilot's goal is always a craft's position.
    void GoalRef(const Vec3*& goal) {
        // The goal is stored as the index of the craft whose position it points at, or -1 when it
        // is null or points at no craft's position.
        std::int32_t i = -1;
        for (int k = 0; k < MaxCrafts; ++k)
            if (goal == &crafts[k].position) i = k;
        Put(&i, 4);
    }
    void Weapon(::Weapon*& w) {
        const WeaponKind kind = KindOf(w);
        // Non-plasma weapons store ammo and two zeros, so every weapon takes 13 bytes.
        std::int32_t fields[3] = {w ? w->ammo : 0, 0, 0};
        if (kind == Plasma) {
            fields[1] = static_cast<PlasmaWeapon*>(w)->level;
            fields[2] = static_cast<PlasmaWeapon*>(w)->chargeCount;
        }
        Put(&kind, 1);
        Put(fields, sizeof fields);
    }
    // All 128 bytes are written, including those after the terminator, so identical texts hash
    // alike only if their tails match too.
    void Text(char (&text)[128]) { Put(text, sizeof text); }
    void Particle(::Particle& p) { Put(&p, sizeof p); }
    template <class T, class F>
    void List(EntityList& list, int, F&& fields) {
        const std::int32_t n = list.count;
        // The count comes before the items, so the reader can check it against the limit first.
        Put(&n, 4);
        for (EntityNode* node = list.first; node; node = node->next)
            fields(*this, *static_cast<T*>(node->item));
    }

private:
    void Put(const void* p, std::size_t n) {
        // One doubling is enough: the buffer starts at 65536 bytes or more and no single Put
        // exceeds 128.
        if (out.size() - at < n) out.resize(out.size() * 2);
        std::memcpy(out.data() + at, p, n);
        at += n;
    }

    std::vector<std::uint8_t>& out;
    std::size_t at = 0;
};

// ---------------------------------------------------------------------------------------
// Reading. The first pass (Apply false) only checks: every read stays inside the buffer,
// every count and index within its range, and nothing is changed. The second pass, run
// only on a buffer the first accepted, puts the values in place.
// ---------------------------------------------------------------------------------------
template <class T>
T Blank() { return T{}; }
// A blank power-up is built from a zero vector and 0.
template <>
PowerUp Blank<PowerUp>() { return PowerUp(Vec3(), 0); }

template <bool Apply>
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}

    // Once ok is false, every later Take fails, so the first error stops all further reading.
    bool ok = true;
    bool AtEnd() const { return at == end; }

    void I32(std::int32_t& x) { Get(x); }
    void F32(float& x) { Get(x); }
    void V3(Vec3& x) {
        Vec3 v;
        // Reading into a temporary leaves the target untouched in the checking pass.
        if (Take(&v, 12) && Apply) x = v;
    }
    void Bool(bool& x) {
        std::uint8_t b = 0;
        if (!Take(&b, 1)) return;
        // Any byte other than 0 or 1 refuses the load.
        if (b > 1) ok = false;
        if (Apply) x = b != 0;
    }
    template <class E>
    void Ranged(E& x, std::int32_t lo, std::int32_t hi) {
        std::int32_t v = 0;
        if (!Take(&v, 4)) return;
        if (v < lo || v > hi) ok = false;
        // A value is stored only while ok is true, so an out-of-range value is never written.
        if (Apply && ok) x = static_cast<E>(v);
    }
    void Random() {
        std::uint32_t s = 0;
        // The random state has no range to check and is set only in the applying pass.
        if (Take(&s, 4) && Apply) SetRandomState(s);
    }
    void CraftRef(Craft*& c) {
        std::int32_t i = -1;
        Ranged(i, -1, MaxCrafts - 1);
        // -1 gives null, and 0 to MaxCrafts-1 gives &crafts[i].
        if (Apply && ok) c = i < 0 ? nullptr : &crafts[i];
    }
    void CraftIndex(Craft*& c) {
        std::int32_t i = 0;
        // Unlike CraftRef, -1 is refused here, so every rank entry points at a craft.
        Ranged(i, 0, MaxCrafts - 1);
        if (Apply && ok) c = &crafts[i];
    }
    void GoalRef(const Vec3*& goal) {
        std::int32_t i = -1;
        Ranged(i, -1, MaxCrafts - 1);
        if (Apply && ok) goal = i < 0 ? nullptr : &crafts[i].position;
    }
    void Weapon(::Weapon*& w) {
        std::uint8_t kind = 0;
        std::int32_t fields[3] = {};
        if (!Take(&kind, 1) || !Take(fields, sizeof fields)) return;
        // Kinds 0 to Missiles are accepted.
        if (kind > Missiles) ok = false;
        if (!Apply || !ok) return;
        // The weapon the craft holds is kept when it is of the same kind.
        if (KindOf(w) != kind) {
            // A kind that differs frees the old weapon and makes a fresh one, or null for
            // NoWeapon.
            delete w;
            w = kind == Plasma ? static_cast<::Weapon*>(new PlasmaWeapon)
                : kind == Bombs ? static_cast<::Weapon*>(new BombWeapon)
                : kind == Missiles ? static_cast<::Weapon*>(new MissileWeapon)
                : nullptr;
        }
        if (!w) return;
        w->ammo = fields[0];
        // Only plasma uses the two extra ints; for other kinds they are read and dropped.
        if (kind == Plasma) {
            static_cast<PlasmaWeapon*>(w)->level = fields[1];
            static_cast<PlasmaWeapon*>(w)->chargeCount = fields[2];
        }
    }
    void Text(char (&text)[128]) {
        char t[128];
        if (!Take(t, sizeof t) || !Apply) return;
        std::memcpy(text, t, sizeof t);
        // The last byte is forced to the terminator, so the text ends inside its array whatever
        // the buffer held.
        text[sizeof t - 1] = '\0';
    }
    void Particle(::Particle& p) {
        ::Particle q;
        if (!Take(&q, sizeof q)) return;
        // A texture outside ParticleP1 to ParticleP2 refuses the load.
        if (q.texture < ParticleP1 || q.texture > ParticleP2) ok = false;
        if (Apply) p = q;
    }
    template <class T, class F>
    void List(EntityList& list, int most, F&& fields) {
        // The count is needed in both passes, so it is read here rather than through
        // Ranged, which only the second pass lets write.
        std::int32_t n = 0;
        if (!Take(&n, 4)) return;
        // A negative count, or one above the list's limit, refuses the load before any item is
        // read.
        if (n < 0 || n > most) ok = false;
        if (!ok) return;
        if constexpr (!Apply) {
            T scratch = Blank<T>();
            // The checking pass reads every item into one scratch value, so the live list stays as
            // it was.
            for (int i = 0; i < n && ok; ++i) fields(*this, scratch);
        } else {
            // The items already in the list are reused; the rest are added or freed.
            EntityNode* node = list.first;
            int i = 0;
            for (; i < n && node; ++i, node = node->next) fields(*this, *static_cast<T*>(node->item));
            for (; i < n; ++i) {
                T* item = new T(Blank<T>());
                fields(*this, *item);
                list.Append(item);
            }
            while (list.count > n) {
                // Items left beyond the stored count are deleted from the end.
                delete static_cast<T*>(list.Get(list.count - 1));
                list.Remove(list.count - 1);
            }
        }
    }

private:
    template <class T>
    void Get(T& x) {
        T v;
        if (Take(&v, sizeof v) && Apply) x = v;
    }
    bool Take(void* p, std::size_t n) {
        // A read that would pass the end fails and marks the buffer bad.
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

std::vector<std::uint8_t>& Scratch() {
    // The static buffer outlives each call, so repeated hashes reuse its allocation.
    static std::vector<std::uint8_t> buffer;
    return buffer;
}
}  // namespace

void SaveState(std::vector<std::uint8_t>& buffer) {
    // The buffer's old contents are replaced, and it ends at header plus payload bytes.
    Writer w(buffer);
    VisitState(w);
    w.Finish();
}

bool LoadState(const std::uint8_t* data, std::size_t size) {
    // Null or too short to hold a header: refused with the state unchanged.
    if (!data || size < HeaderSize) return false;
    std::uint32_t magic = 0, layout = 0, payload = 0;
    std::uint64_t hash = 0;
    std::memcpy(&magic, data, 4);
    std::memcpy(&layout, data + 4, 4);
    std::memcpy(&payload, data + 8, 4);
    std::memcpy(&hash, data + 12, 8);
    // The stored payload size must equal exactly the bytes given after the header.
    if (magic != Magic || layout != Layout || payload != size - HeaderSize) return false;
    // The hash is checked before any field is parsed.
    if (XXH3_64bits(data + HeaderSize, payload) != hash) return false;

    Reader<false> check(data + HeaderSize, payload);
    VisitState(check);
    // The check must use up exactly the payload; trailing bytes refuse it. Nothing has been
    // changed yet.
    if (!check.ok || !check.AtEnd()) return false;
    Reader<true> apply(data + HeaderSize, payload);
    // The applying pass runs only on bytes the check already accepted.
    VisitState(apply);
    return apply.ok;
}

std::uint64_t StateHash() {
    std::vector<std::uint8_t>& buffer = Scratch();
    // A full save is done just to read the hash that Finish wrote into the header.
    SaveState(buffer);
    return SavedHash(buffer);
}

std::uint64_t SavedHash(const std::vector<std::uint8_t>& buffer) {
    // A buffer too short to hold a header gives 0.
    if (buffer.size() < HeaderSize) return 0;
    std::uint64_t hash = 0;
    std::memcpy(&hash, buffer.data() + 12, 8);
    return hash;
}
