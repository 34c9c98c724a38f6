#pragma once

#include <climits>
#include <type_traits>

#include "sim/sim_state.h"

// The one list of everything a game's state holds, by name and in order. Saving, loading,
// hashing and the readable dump all go through it, so they cannot disagree: a new piece of
// state gets one line here. References between records are craft numbers, held to their
// range when loaded.
//
// A visitor V has, for a field of the given name: I32, U32, F32, V3, Bool, Ranged (an integer
// or enumeration held to lo..hi), Enter and Leave around a record (with its index in a
// table, or -1), List (a count, then each item through `fields`) and Particles (the
// particle list, whose items are plain numbers throughout). S is SimState, or const
// SimState for a visitor that only reads.

namespace state_fields {

template <class V, class W>
void VisitWeapon(V& v, const char* name, W& w) {
    v.Enter(name, -1);
    v.Ranged("kind", w.kind, NoWeapon, MissileLauncher);
    v.I32("ammo", w.ammo);
    v.I32("level", w.level);
    v.I32("chargeCount", w.chargeCount);
    v.Leave();
}

template <class V, class C>
void VisitCraft(V& v, C& c) {
    v.V3("position", c.position);
    v.V3("velocity", c.velocity);
    v.V3("up", c.up);
    v.F32("radius", c.radius);
    v.V3("startVelocity", c.startVelocity);
    v.V3("startUp", c.startUp);
    v.F32("recoilTimer", c.recoilTimer);
    v.Ranged("state", c.state, 0, Dead);
    v.Ranged("maneuverKind", c.maneuverKind, 0, 4);
    v.F32("maneuverStep", c.maneuverStep);
    VisitWeapon(v, "primary", c.primary);
    VisitWeapon(v, "secondary", c.secondary);
    v.F32("health", c.health);
    v.F32("energy", c.energy);
    v.I32("score", c.score);
    v.I32("kills", c.kills);
    v.I32("deaths", c.deaths);
    v.I32("rank", c.rank);
    v.Ranged("lastAttacker", c.lastAttacker, -1, MaxCrafts - 1);
    v.V3("aim", c.aim);
}

template <class V, class P>
void VisitSkirmishPilot(V& v, P& p) {
    v.Ranged("craft", p.craft, -1, MaxCrafts - 1);
    v.Ranged("target", p.target, -1, MaxCrafts - 1);
    v.I32("targetTicks", p.targetTicks);
    v.I32("reaction", p.reaction);
    v.V3("seenPosition", p.seenPosition);
    v.V3("seenVelocity", p.seenVelocity);
    v.I32("seenAge", p.seenAge);
    v.V3("aimError", p.aimError);
    v.I32("primaryHeld", p.primaryHeld);
    v.Bool("charging", p.charging);
    v.Bool("secondaryHeld", p.secondaryHeld);
    v.I32("fireCooldown", p.fireCooldown);
    v.I32("evadeCooldown", p.evadeCooldown);
    v.Bool("pursued", p.pursued);
    v.Bool("hit", p.hit);
    v.F32("lastHealth", p.lastHealth);
    v.I32("respawnTicks", p.respawnTicks);
}

template <class V, class P>
void VisitPerson(V& v, P& p) {
    v.Ranged("cursorX", p.cursorX, -CursorLimit, CursorLimit);
    v.Ranged("cursorY", p.cursorY, -CursorLimit, CursorLimit);
    v.Bool("primaryDown", p.primaryDown);
    v.Bool("secondaryDown", p.secondaryDown);
    v.Enter("gestures", -1);
    for (int i = 0; i < 4; ++i) {
        v.Enter("strokes", i);
        v.Ranged("stroke", p.gestures.strokes[i], NoStroke, StrokeDown);
        v.Leave();
    }
    v.Ranged("strokeCount", p.gestures.strokeCount, 0, 3);
    v.Ranged("lastStroke", p.gestures.lastStroke, NoStroke, StrokeDown);
    v.Leave();
    v.Bool("fireHeld", p.fireHeld);
    v.Bool("nextRoundFireDown", p.nextRoundFireDown);
    v.Enter("camera", -1);
    v.V3("eye", p.camera.eye);
    v.V3("step", p.camera.step);
    v.V3("up", p.camera.up);
    v.V3("target", p.camera.target);
    v.V3("destination", p.camera.destination);
    v.Leave();
    v.Enter("message", -1);
    v.Ranged("kind", p.message.kind, NoMessage, SpawnMessage);
    v.I32("number", p.message.number);
    v.F32("life", p.message.life);
    v.Leave();
}

template <class V, class S>
void VisitState(V& v, S& s) {
    v.U32("random", s.random.state);
    v.Ranged("gameState", s.gameState, Countdown, GameOver);
    v.I32("countdown", s.countdown);
    v.Ranged("craftCount", s.craftCount, 0, MaxCrafts);
    for (int i = 0; i < MaxCrafts; ++i) {
        v.Enter("crafts", i);
        VisitCraft(v, s.crafts[i]);
        v.Leave();
    }
    for (int i = 0; i < MaxCrafts; ++i) {
        v.Enter("rankTable", i);
        v.Ranged("craft", s.rankTable[i], 0, MaxCrafts - 1);
        v.Leave();
    }
    v.I32("scoreLead", s.scoreLead);
    v.F32("cruiseHeight", s.cruiseHeight);
    v.I32("endCounter", s.endCounter);
    v.I32("endLimit", s.endLimit);
    v.Bool("forfeited", s.forfeited);
    v.Ranged("nextRoundDelay", s.nextRoundDelay, 0, INT32_MAX);
    v.Ranged("roundOverTicks", s.roundOverTicks, 0, INT32_MAX);
    v.Enter("roundRules", -1);
    v.Ranged("mode", s.roundRules.mode, ClassicMode, SkirmishMode);
    v.Ranged("skill", s.roundRules.skill, 0, 15);
    v.Leave();
    v.Enter("pilot", -1);
    v.Ranged("craft", s.pilot.craft, -1, MaxCrafts - 1);
    v.Ranged("goal", s.pilot.goal, -1, MaxCrafts - 1);
    v.I32("mode", s.pilot.mode);
    v.Leave();
    v.Bool("skirmishRound", s.skirmishRound);
    v.Ranged("skirmishSkill", s.skirmishSkill, 0, 15);
    for (int i = 0; i < MaxCrafts; ++i) {
        v.Enter("skirmishPilots", i);
        VisitSkirmishPilot(v, s.skirmishPilots[i]);
        v.Leave();
    }
    v.Ranged("playerCount", s.playerCount, 1, MaxPlayers);
    for (int i = 0; i < MaxPlayers; ++i) {
        v.Enter("players", i);
        VisitPerson(v, s.players[i]);
        v.Leave();
    }
    v.List("projectiles", s.projectiles, MaxProjectiles, [](V& w, auto& p) {
        w.V3("position", p.position);
        w.V3("velocity", p.velocity);
        w.V3("up", p.up);
        w.F32("damage", p.damage);
        w.Ranged("owner", p.owner, -1, MaxCrafts - 1);
        w.Ranged("kind", p.kind, 0, MissileKind);
        w.F32("lifetime", p.lifetime);
        w.F32("radius", p.radius);
    });
    v.List("powerUps", s.powerUps, MaxPowerUps, [](V& w, auto& u) {
        w.V3("position", u.position);
        w.Ranged("type", u.type, 0, 8);
        w.Ranged("craft", u.craft, -1, MaxCrafts - 1);
        w.F32("life", u.life);
    });
    v.Particles("particles", s.particles.particles);
}

// The fields of one particle, for a visitor that goes through them one by one; saving
// and loading take each particle as one block of these numbers.
template <class V, class P>
void VisitParticle(V& v, P& p) {
    v.V3("position", p.position);
    v.V3("velocity", p.velocity);
    v.V3("color", p.color);
    v.V3("startSize", p.startSize);
    v.V3("size", p.size);
    v.Ranged("texture", p.texture, ParticleP1, ParticleP2);
    v.F32("life", p.life);
    v.F32("maxLife", p.maxLife);
}
static_assert(std::is_trivially_copyable_v<Particle> && sizeof(Particle) == 72,
              "a particle is saved as one block: VisitParticle lists its fields");

}  // namespace state_fields
