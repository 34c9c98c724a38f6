#include "sim/combat/skirmish_pilot.h"

#include <cmath>

#include "sim/players.h"
#include "sim/sim_math.h"
#include "sim/sim_state.h"

namespace {
// The player's limits: the cursor at its clamp turns 384 / 21000 radians a tick, a hard
// turn 0.025.
constexpr float MaxTurn = 384.0f / 21000.0f;
constexpr float HardTurnAngle = 0.025f;
constexpr float BoltSpeed = 5.0f;
constexpr float MissileSpeed = 2.0f;
constexpr int ChargedTicks = 800;    // a held plasma trigger fires a charged pair after this
constexpr int RespawnDelay = 300;    // three seconds
constexpr float FireCone = 0.9928f;  // cosine of 0.12 radians
constexpr float PlasmaRange = 320.0f;
constexpr float CloseRange = 120.0f;  // a charging pilot fires at once at a target this near
constexpr float MissileMinRange = 150.0f;
constexpr float MissileMaxRange = 500.0f;
constexpr float Clearance = 18.0f;   // height kept above the ground
constexpr float LowHealth = 35.0f;   // below this a pilot looks for a power-up
constexpr float SpawnCircle = 100.0f;

// What the skill level changes in how a pilot flies and fights.
struct Skill {
    const char* name;
    int lookTicks, lookSpread;  // it looks round every lookTicks + Random() % lookSpread ticks
    int hitReaction;            // and within this many ticks of being hit
    float aimError;             // largest aim error per unit of distance, each axis
    float turnShare;            // share of the player's fastest turn that it uses
    bool hardTurns;             // whether it uses the hard turn as well
    int firePause;              // ticks between shots: this many up to twice as many
    int mostOnPlayer;           // pilots after the player at once, one more per 16 craft
    float whim;                 // how far its choice of target strays from the nearest
};

constexpr Skill Skills[PilotSkillLevels] = {
    {"Rookie", 30, 25, 30, 0.14f, 0.6f, false, 60, 1, 1.5f},
    {"Veteran", 20, 20, 20, 0.08f, 0.8f, true, 40, 1, 0.7f},
    {"Ace", 10, 15, 10, 0.05f, 1.0f, true, 25, 2, 0.0f},
};

int SkillIndex(int level) { return level < 0 ? 0 : level >= PilotSkillLevels ? PilotSkillLevels - 1 : level; }
const Skill& RoundSkill(const SimState& s) { return Skills[SkillIndex(s.skirmishSkill)]; }

// A number from -1 to 1 out of the game's generator.
float Signed(SimRandom& random) { return random.Next() * (2.0f / RandomMax) - 1.0f; }

bool Usable(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && Length(v) > 0.0f; }

float Clamp(float v, float limit) { return v > limit ? limit : v < -limit ? -limit : v; }

// Where a shot of the given speed from `from` meets a target moving straight on.
Vec3 Lead(Vec3 from, Vec3 at, Vec3 velocity, float speed) {
    float t = Length(at - from) / speed;
    for (int i = 0; i < 3; ++i) t = Length(at + velocity * t - from) / speed;
    return at + velocity * t;
}

// The largest number of pilots that may hunt one person's craft at the same time.
int MostOnPlayer(const SimState& s) { return RoundSkill(s).mostOnPlayer + s.craftCount / 16; }

// How many pilots other than this one hunt each craft.
void CountHunters(const SimState& s, int self, int hunters[MaxCrafts]) {
    for (int i = 0; i < MaxCrafts; ++i) hunters[i] = 0;
    for (int i = 0; i < s.craftCount; ++i) {
        const int t = s.skirmishPilots[i].target;
        if (i != self && t >= 0 && t < MaxCrafts) ++hunters[t];
    }
}

// The nearest live craft, those in front counting as nearer and those already hunted by
// others as farther; a person's craft only while few pilots are after it. A less skilled pilot's
// whim makes a farther craft seem nearer now and then.
int ChooseTarget(SimState& s, int self) {
    const Craft& me = s.crafts[self];
    const Skill& skill = RoundSkill(s);
    int hunters[MaxCrafts];
    CountHunters(s, self, hunters);
    const Vec3 forward = Normalized(me.velocity);
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < s.craftCount; ++i) {
        const Craft& c = s.crafts[i];
        if (i == self || c.IsDead()) continue;
        if (FlownByPerson(s, i) && hunters[i] >= MostOnPlayer(s)) continue;
        const Vec3 to = c.position - me.position;
        const float d = Length(to);
        const float facing = d > 0.0f ? Dot(to, forward) / d : 1.0f;
        float score = d * (facing > 0.3f ? 1.0f : 2.5f) * (1.0f + 0.5f * hunters[i]);
        if (skill.whim > 0.0f) score /= 1.0f + skill.whim * s.random.Next() / RandomMax;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

// Someone close behind and pointing at the craft.
bool Pursued(const SimState& s, int self) {
    const Craft& me = s.crafts[self];
    const Vec3 forward = Normalized(me.velocity);
    for (int i = 0; i < s.craftCount; ++i) {
        const Craft& c = s.crafts[i];
        if (i == self || c.IsDead()) continue;
        const Vec3 from = me.position - c.position;
        const float d = Length(from);
        if (d <= 0.0f || d > 150.0f || Dot(from, forward) <= 0.0f) continue;
        if (Dot(from, Normalized(c.velocity)) / d > 0.95f) return true;
    }
    return false;
}

// The nearest power-up lying in the world.
bool NearestPowerUp(const SimState& s, const Vec3& from, Vec3& at) {
    float best = 0.0f;
    bool found = false;
    for (const PowerUp& u : s.powerUps) {
        const float d = Length(u.position - from);
        if (!found || d < best) {
            best = d;
            at = u.position;
            found = true;
        }
    }
    return found;
}

// Whether the craft's path over the next hundred units or so comes too near the ground.
bool GroundAhead(const SimState& s, const Craft& c) {
    const Vec3 forward = Normalized(c.velocity);
    static const float Ahead[] = {0.0f, 20.0f, 45.0f, 75.0f, 110.0f};
    for (float d : Ahead) {
        const Vec3 p = c.position + forward * d;
        if (p.y < s.level->HeightAt(p) + Clearance + c.radius) return true;
    }
    return false;
}

// A free point of the craft circle for a craft coming back: its own place if nobody is
// near it, else the next free one round the circle.
Vec3 SpawnPoint(const SimState& s, int self) {
    Vec3 first;
    for (int k = 0; k < s.craftCount; ++k) {
        const int slot = (self + k) % s.craftCount;
        const float a = (6.2831855f / s.craftCount) * slot;
        const Vec3 p(SimSin(a) * SpawnCircle, s.cruiseHeight, SimCos(a) * SpawnCircle);
        if (k == 0) first = p;
        bool taken = false;
        for (int i = 0; i < s.craftCount && !taken; ++i)
            taken = i != self && !s.crafts[i].IsDead() && Length(s.crafts[i].position - p) < 30.0f;
        if (!taken) return p;
    }
    return first;
}

// Turns the craft's nose towards the direction, no faster than the player can and only
// as fast as the skill allows.
void SteerTowards(const Skill& skill, Craft& c, const Vec3& want, bool allowHardTurn) {
    const float maxTurn = MaxTurn * skill.turnShare;
    const Vec3 forward = Normalized(c.velocity);
    const Vec3 right = Normalized(Cross(c.velocity, c.up));
    const Vec3 up = Cross(right, forward);
    if (!Usable(right)) return;
    const float ahead = Dot(want, forward);
    const float yaw = SimAtan2(Dot(want, right), ahead);
    const float pitch = SimAtan2(Dot(want, up), ahead);
    if (allowHardTurn && skill.hardTurns && c.state == Flying && std::fabs(yaw) > 0.6f && std::fabs(pitch) < 0.6f)
        c.HardTurn(yaw > 0.0f ? -HardTurnAngle : HardTurnAngle);
    c.Yaw(Clamp(yaw, maxTurn));
    c.Pitch(Clamp(pitch, maxTurn));
}
}  // namespace

void SkirmishPilot::Step(SimState& s) {
    const int self = craft;
    if (self < 0 || self >= s.craftCount) return;
    Craft& c = s.crafts[self];
    const Skill& skill = RoundSkill(s);

    if (c.IsDead()) {
        primaryHeld = 0;
        charging = false;
        secondaryHeld = false;
        if (respawnTicks <= 0) {
            respawnTicks = RespawnDelay;
        } else if (--respawnTicks == 0) {
            const Vec3 at = SpawnPoint(s, self);
            SpawnCraft(s, self, at, Vec3(0.0f, s.cruiseHeight, 0.0f) - at);
            lastHealth = c.health;
            target = -1;
            targetTicks = 0;
        }
        return;
    }

    // Turn on whoever hurt it; on a person's craft only while few others are after it.
    if (c.health < lastHealth) {
        hit = true;
        const int attacker = c.lastAttacker < s.craftCount ? c.lastAttacker : -1;
        int hunters[MaxCrafts];
        CountHunters(s, self, hunters);
        if (attacker >= 0 && attacker != self && !s.crafts[attacker].IsDead() &&
            (!FlownByPerson(s, attacker) || target == attacker || hunters[attacker] < MostOnPlayer(s))) {
            target = attacker;
            targetTicks = 300 + s.random.Next() % 300;
            // It turns to the attacker at its next look.
            if (reaction > skill.hitReaction) reaction = skill.hitReaction;
        }
    }
    lastHealth = c.health;
    if (fireCooldown > 0) --fireCooldown;
    if (evadeCooldown > 0) --evadeCooldown;
    if (targetTicks > 0) --targetTicks;

    // Looking around, every fifth of a second or so.
    ++seenAge;
    const bool look = --reaction <= 0;
    if (look) {
        reaction = skill.lookTicks + s.random.Next() % skill.lookSpread;
        if (target < 0 || target >= s.craftCount || s.crafts[target].IsDead() || targetTicks <= 0) {
            const int previous = target;
            target = ChooseTarget(s, self);
            targetTicks = 400 + s.random.Next() % 400;
            if (target != previous && target >= 0 && s.random.Next() % 5 == 0) charging = true;
        }
        if (target >= 0) {
            seenPosition = s.crafts[target].position;
            seenVelocity = s.crafts[target].velocity;
            seenAge = 0;
        }
        // One draw a statement, z first: the order of a constructor's arguments is the
        // compiler's choice, and every machine must draw alike.
        const float z = Signed(s.random);
        const float y = Signed(s.random);
        const float x = Signed(s.random);
        aimError = Vec3(x, y, z) * skill.aimError;
        pursued = Pursued(s, self);
    }
    if (target >= 0 && s.crafts[target].IsDead()) target = -1;

    // Where to go: a power-up when hurt, the target's lead point, or the middle.
    const Vec3 seen = seenPosition + seenVelocity * static_cast<float>(seenAge);
    Vec3 goal(0.0f, s.cruiseHeight, 0.0f);
    const bool hunting = target >= 0;
    if (!(c.health < LowHealth && NearestPowerUp(s, c.position, goal)) && hunting)
        goal = Lead(c.position, seen, seenVelocity, BoltSpeed);
    goal.y = SimMax(goal.y, s.level->HeightAt(goal) + Clearance + c.radius);
    Vec3 want = Normalized(goal - c.position);
    if (!Usable(want)) want = Normalized(c.velocity);

    // Back from the arena's edge before the wall turns it round.
    const Vec3 flat(c.position.x, 0.0f, c.position.z);
    const float r = Length(flat);
    if (r > 0.8f * s.level->radius && Dot(flat, c.velocity) > 0.0f)
        want = Normalized(want + Normalized(flat * -1.0f) * (2.0f * (r - 0.8f * s.level->radius) / (0.2f * s.level->radius)));

    const bool danger = GroundAhead(s, c);
    if (danger) {
        const Vec3 level = Normalized(Vec3(c.velocity.x, 0.0f, c.velocity.z));
        want = Usable(level) ? Normalized(level + Vec3(0.0f, 1.5f, 0.0f)) : Vec3(0.0f, 1.0f, 0.0f);
    }

    const float distance = hunting ? Length(seen - c.position) : 0.0f;
    if (c.state != Maneuvering) {
        SteerTowards(skill, c, want, !danger);
        const float speed = Length(c.velocity);
        if (hunting && !danger && distance > CloseRange && c.energy > 30.0f && speed < 1.2f) c.Boost();
        if (hunting && distance < 50.0f && speed > 0.45f && c.energy > 30.0f &&
            Dot(seen - c.position, c.velocity) > 0.0f)
            c.Brake();
    }

    // Shake off a pursuer or answer a hit with a loop or a roll, now and then.
    if (look && (hit || pursued) && evadeCooldown <= 0 && c.state == Flying && !danger && s.random.Next() % 3 == 0) {
        const float above = c.position.y - s.level->HeightAt(c.position);
        int kind = s.random.Next() % 2 == 0 ? 2 : 3;
        if (above > 80.0f && s.random.Next() % 2 == 0)
            kind = 1;
        else if (c.position.y < s.level->maxHeight - 30.0f)
            kind = 0;
        c.Maneuver(kind);
        evadeCooldown = 250 + s.random.Next() % 250;
        hit = pursued = false;
    }

    // Fire on release, as the player's triggers do: the weapon charges while held.
    const Vec3 forward = Normalized(c.velocity);
    if (hunting) {
        const Vec3 boltAim = Lead(c.position, seen, seenVelocity, BoltSpeed) + aimError * distance;
        const Vec3 boltWay = Normalized(boltAim - c.position);
        const bool inCone = Usable(boltWay) && Dot(boltWay, forward) > FireCone;
        if (charging) {
            TriggerPrimary(s, self, 0);
            ++primaryHeld;
            // A target close in the sights is not let go for the sake of the charge.
            const bool ready = primaryHeld >= ChargedTicks || distance < CloseRange;
            if (ready && inCone && distance < PlasmaRange) {
                c.aim = boltWay;
                TriggerPrimary(s, self, 1);
                charging = false;
                primaryHeld = 0;
            }
        } else if (primaryHeld > 0) {
            // Let go: at the lead point when it is still in the cone, else straight ahead.
            c.aim = inCone ? boltWay : forward;
            TriggerPrimary(s, self, 1);
            primaryHeld = 0;
            fireCooldown = skill.firePause + s.random.Next() % skill.firePause;
        } else if (fireCooldown <= 0 && inCone && distance < PlasmaRange) {
            TriggerPrimary(s, self, 0);
            primaryHeld = 1;
        }

        const bool missiles = c.secondary.kind == MissileLauncher && c.secondary.ammo > 0;
        const Vec3 missileWay =
            Normalized(Lead(c.position, seen, seenVelocity, MissileSpeed) + aimError * distance - c.position);
        if (secondaryHeld) {
            c.aim = Usable(missileWay) && Dot(missileWay, forward) > FireCone ? missileWay : forward;
            TriggerSecondary(s, self, 1);
            secondaryHeld = false;
        } else if (missiles && distance > MissileMinRange && distance < MissileMaxRange && Usable(missileWay) &&
                   Dot(missileWay, forward) > FireCone && s.random.Next() % 50 == 0) {
            TriggerSecondary(s, self, 0);
            secondaryHeld = true;
        }
    } else if (primaryHeld > 0 && !charging) {
        c.aim = forward;
        TriggerPrimary(s, self, 1);
        primaryHeld = 0;
    }
}

const char* PilotSkillName(int level) { return Skills[SkillIndex(level)].name; }

void StartSkirmishRound(SimState& s) {
    s.skirmishRound = s.roundRules.mode == SkirmishMode;
    s.skirmishSkill = s.roundRules.skill;
    for (int i = 0; i < MaxCrafts; ++i) {
        s.skirmishPilots[i] = SkirmishPilot{};
        if (s.skirmishRound && i >= s.playerCount && i < s.craftCount) HandToPilot(s, i);
    }
}

void HandToPilot(SimState& s, int craft) {
    SkirmishPilot& p = s.skirmishPilots[craft];
    p = SkirmishPilot{};
    p.craft = craft;
    p.lastHealth = s.crafts[craft].health;
    s.crafts[craft].aim = Normalized(s.crafts[craft].velocity);
    // Spread their first looks so that they do not all think in the same tick.
    p.reaction = 1 + craft % 10;
}

void RunSkirmishPilots(SimState& s) {
    for (int i = 0; i < s.craftCount; ++i)
        if (s.skirmishPilots[i].craft >= 0) s.skirmishPilots[i].Step(s);
}
