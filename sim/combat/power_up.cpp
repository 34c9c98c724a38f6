/*
 * Applies a touched power-up to its craft and then uses it up by setting life to 0. Type 2 returns
 * early and stays. A power-up that no craft has touched does nothing.
 */
#include "sim/combat/power_up.h"

#include <algorithm>

#include "sim/sim_state.h"

void ApplyPowerUp(SimState& s, PowerUp& u) {
    if (u.craft < 0) return;
    Craft& c = s.crafts[u.craft];
    // A weapon that a power-up hands over carries what the power-up would have added.
    switch (u.type) {
    case 0:
        c.AddHealth(20.0f);
        break;
    case 1:
        c.AddEnergy(20.0f);
        break;
    case 2:
        return;  // nothing, and the power-up stays
    case 3:
        // A plasma gun gains one level, up to 3; any other primary weapon is replaced.
        if (c.primary.kind == PlasmaGun)
            c.primary.level = std::min(c.primary.level + 1, 3);
        else
            c.primary = Weapon::Plasma(99);
        break;
    case 5:
        if (c.secondary.kind == BombLauncher)
            c.secondary.ammo += 1;
        else
            c.secondary = Weapon::Bombs(1);
        break;
    case 6:
        if (c.secondary.kind == MissileLauncher)
            c.secondary.ammo += 4;
        else
            c.secondary = Weapon::Missiles(4);
        break;
    case 8:
        // The damage is credited to the craft itself, so its death costs it a point. A craft that
        // is already recoiling takes no harm, yet the power-up is still used up.
        c.TakeDamage(1000.0f, u.craft);
        break;
    default:
        break;
    }
    u.life = 0.0f;
}
