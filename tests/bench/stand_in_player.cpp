#include "tests/bench/stand_in_player.h"

#include <algorithm>
#include <cmath>

#include "program/view.h"
#include "machine/key_bindings.h"
#include "view/radar.h"
#include "view/world/terrain.h"
#include "view/screen.h"

namespace {
constexpr float BoltSpeed = 5.0f;
constexpr float FireRange = 400.0f;
constexpr float Clearance = 20.0f;  // height over the ground below which it pulls up
constexpr float CursorReach = 384.0f;

// Where a bolt from `from` meets a target moving straight on.
Vec3 Lead(Vec3 from, Vec3 at, Vec3 velocity) {
    float t = Length(at - from) / BoltSpeed;
    for (int i = 0; i < 3; ++i) t = Length(at + velocity * t - from) / BoltSpeed;
    return at + velocity * t;
}

// The cursor position under which the player's shots fly in direction `way`: they fly
// from the craft towards the aim point as seen from the world's origin, so the point
// 10000 units out along `way` from the origin is the one to put under the cursor (a
// person learns this from watching the shots). Points behind the view or outside the
// cursor's reach put the cursor on the edge in their direction; false then.
bool CursorFor(const Vec3& way, float& cx, float& cy) {
    const Vec3 forward = Normalized(simView.ViewCamera(sim).target - simView.ViewCamera(sim).eye);
    const Vec3 side = Normalized(Cross(forward, simView.ViewCamera(sim).up));
    const Vec3 up = Cross(side, forward);
    const Vec3 d = way * 10000.0f - simView.ViewCamera(sim).eye;
    const float depth = Dot(d, forward);
    const float x = Dot(d, side), y = Dot(d, up);
    if (depth <= 0.2f * Length(d)) {
        cx = x >= 0.0f ? CursorReach : -CursorReach;
        cy = std::clamp(y / (std::fabs(x) + 1.0f) * CursorReach, -CursorReach, CursorReach);
        return false;
    }
    cx = 290.0f * x / depth;
    cy = 390.0f * y / depth;
    const float over = std::max(std::fabs(cx), std::fabs(cy)) / CursorReach;
    if (over <= 1.0f) return true;
    cx /= over;
    cy /= over;
    return false;
}

// Whether a person can know of a craft at p: on the screen, or on the radar's disc.
bool Noticeable(const Vec3& p, const Vec3& from) {
    if (Length(p - from) <= RadarRange) return true;
    const Vec3 forward = Normalized(simView.ViewCamera(sim).target - simView.ViewCamera(sim).eye);
    const Vec3 side = Normalized(Cross(forward, simView.ViewCamera(sim).up));
    const Vec3 up = Cross(side, forward);
    const Vec3 d = p - simView.ViewCamera(sim).eye;
    const float depth = Dot(d, forward);
    return depth > 0.0f && std::fabs(Dot(d, side)) < depth * 4.0f / 3.0f && std::fabs(Dot(d, up)) < depth;
}

int Toward(float want, int now, int step) {
    return std::clamp(static_cast<int>(std::lround(want)) - now, -step, step);
}
}  // namespace

StandInPlayer::StandInPlayer(FakeInput& input, const Handicap& handicap, std::uint32_t seed)
    : input(input), handicap(handicap), random(seed), aimNoise(0.0f, handicap.aimError) {
    this->handicap.reactionTicks = std::clamp(handicap.reactionTicks, 0, MaxReaction);
}

void StandInPlayer::PressFire(bool down) {
    if (down)
        input.Press(keyBindings.Fire);
    else
        input.Release(keyBindings.Fire);
}

// The nearest craft it can see or find on the radar, those in front counting as nearer
// and the one that hurt it last as nearer still; it stays on its target unless another is
// clearly nearer.
void StandInPlayer::ChooseTarget() {
    const Craft& me = sim.crafts[0];
    const Vec3 forward = Normalized(me.velocity);
    auto score = [&](int i) {
        const Vec3 to = sim.crafts[i].position - me.position;
        const float d = Length(to);
        const bool ahead = d > 0.0f && Dot(to, forward) / d > 0.3f;
        return d * (ahead ? 1.0f : 2.5f) * (i == lastHurtBy ? 0.5f : 1.0f);
    };
    int best = -1;
    for (int i = 1; i < sim.craftCount; ++i)
        if (!sim.crafts[i].IsDead() && Noticeable(sim.crafts[i].position, me.position) && (best < 0 || score(i) < score(best)))
            best = i;
    if (target < 0 || sim.crafts[target].IsDead() || (best >= 0 && score(best) < 0.6f * score(target))) target = best;
}

StandInPlayer::Sight StandInPlayer::Look() {
    const Craft& me = sim.crafts[0];
    Sight sight;
    sight.cursorX = static_cast<float>(screen.cursorX);
    sight.cursorY = static_cast<float>(screen.cursorY);
    if (me.health < lastHealth && me.lastAttacker >= 0 && me.lastAttacker != 0)
        lastHurtBy = me.lastAttacker;
    lastHealth = me.health;
    // Once per reaction time it thinks again about whom to go after, and its hand wavers.
    if (tick % std::max(handicap.reactionTicks, 1) == 0) {
        ChooseTarget();
        aimX = aimNoise(random);
        aimY = aimNoise(random);
    }

    if (target >= 0 && !sim.crafts[target].IsDead()) {
        const Craft& t = sim.crafts[target];
        const float distance = Length(t.position - me.position);
        const Vec3 way = Normalized(Lead(me.position, t.position, t.velocity) - me.position);
        const Vec3 side = Normalized(Cross(way, Vec3(0.0f, 1.0f, 0.0f)));
        const Vec3 up = Cross(side, way);
        const bool inView = CursorFor(Normalized(way + side * aimX + up * aimY), sight.wantX, sight.wantY);
        // It clicks once the crosshair covers the craft as it looks from here.
        const float window = std::max(4.0f, 290.0f * 10.0f / std::max(distance, 1.0f));
        sight.onTarget = inView && distance < FireRange && std::fabs(sight.cursorX - sight.wantX) <= window &&
                         std::fabs(sight.cursorY - sight.wantY) <= window;
        // Far to the side or behind: a hard turn as well.
        if (!inView && std::fabs(sight.wantX) >= CursorReach) sight.hardTurn = sight.wantX > 0.0f ? 1 : -1;
    }

    // Pulls up when the ground ahead comes near.
    const Vec3 forward = Normalized(me.velocity);
    for (float ahead : {0.0f, 30.0f, 60.0f}) {
        const Vec3 p = me.position + forward * ahead;
        if (p.y < simLevel.HeightAt(p) + Clearance) {
            sight.wantX = 0.0f;
            sight.wantY = CursorReach;
            sight.onTarget = false;
        }
    }
    return sight;
}

void StandInPlayer::Act() {
    ++sinceClick;
    input.Move(0, 0);
    input.Release(keyBindings.HardLeft);
    input.Release(keyBindings.HardRight);
    const int reaction = handicap.reactionTicks;
    const bool playing = sim.gameState == Playing && !sim.crafts[0].IsDead();
    sights[tick % (MaxReaction + 1)] = playing ? Look() : Sight{};
    const Sight& seen = sights[std::max(tick - reaction, 0) % (MaxReaction + 1)];
    ++tick;
    if (sim.gameState != Playing) {
        PressFire(false);
        return;
    }
    if (sim.crafts[0].IsDead()) {
        // Reads "Press fire to spawn" and clicks.
        ++deadFor;
        PressFire(deadFor > reaction && deadFor <= reaction + handicap.clickTicks);
        fireHeldFor = 0;
        lastHealth = 100.0f;
        return;
    }
    deadFor = 0;

    const int dx = Toward(seen.wantX, screen.cursorX, handicap.mouseStep);
    const int dy = Toward(seen.wantY, screen.cursorY, handicap.mouseStep);
    input.Move(dx, -dy);  // the cursor's y grows upwards, the mouse's downwards
    if (seen.hardTurn != 0) input.Press(seen.hardTurn > 0 ? keyBindings.HardRight : keyBindings.HardLeft);

    if (fireHeldFor > 0) {
        if (++fireHeldFor > handicap.clickTicks) {
            PressFire(false);
            fireHeldFor = 0;
            sinceClick = 0;
        }
    } else if (seen.onTarget && sinceClick >= handicap.clickPause) {
        PressFire(true);
        fireHeldFor = 1;
    }
}
