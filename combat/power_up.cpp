/*
 * Applies a picked-up power-up to its craft by type: health, energy, plasma upgrade, bomb or
 * missile rounds, or lethal self-damage. A craft holding the matching weapon gets more of it;
 * otherwise the slot's weapon is replaced by a new one stocked with the same amount.
 */
#include "combat/power_up.h"

#include <algorithm>
#include <cstring>

#include "combat/craft.h"
#include "combat/weapon.h"

namespace {
// Weapons are matched by the name they report, which also guards the static_cast below.
bool Holds(Weapon* w, const char* name) { return w && std::strcmp(w->Name(), name) == 0; }

// A weapon that a power-up hands over carries what the power-up would have added.
Weapon* NewPlasma() {
    PlasmaWeapon* w = new PlasmaWeapon;
    w->ammo = 99;
    return w;
}

Weapon* NewBombs() {
    BombWeapon* w = new BombWeapon;
    w->ammo = 1;
    return w;
}

Weapon* NewMissiles() {
    MissileWeapon* w = new MissileWeapon;
    w->ammo = 4;
    return w;
}
}  // namespace

void ApplyPowerUp(PowerUp& u) {
    Craft* c = u.craft;
    if (!c) return;
    switch (u.type) {
    case 0:
        c->AddHealth(20.0f);
        break;
    case 1:
        c->AddEnergy(20.0f);
        break;
    case 2:
        // Returning skips the reset of life below, so this power-up is not used up.
        return;  // nothing, and the power-up stays
    case 3:
        if (Holds(c->primary, "Plasma")) {
            PlasmaWeapon* plasma = static_cast<PlasmaWeapon*>(c->primary);
            // The level stops at 3.
            plasma->level = std::min(plasma->level + 1, 3);
        } else {
            c->ReplaceWeapon(PrimarySlot, NewPlasma());
        }
        break;
    case 5:
        if (Holds(c->secondary, "Bomb"))
            c->secondary->ammo += 1;
        else
            c->ReplaceWeapon(SecondarySlot, NewBombs());
        break;
    case 6:
        if (Holds(c->secondary, "Missile"))
            c->secondary->ammo += 4;
        else
            c->ReplaceWeapon(SecondarySlot, NewMissiles());
        break;
    case 8:
        // The craft is its own attacker, so its death costs it a point, unless it is recoiling and
        // ignores the hit.
        c->TakeDamage(1000.0f, c);
        break;
    default:
        break;
    }
    // Zero life marks the power-up as used up, including for unknown types.
    u.life = 0.0f;
}
