#pragma once
// One volley of a held gun: a fan of projectiles from the pool along the barrel, on the shooter's
// side's bullet layer, with the muzzle flash, the gun's animation, a shell, the shot sound and the
// kick of the recoil on the shooter's head.
namespace Gameplay::Weapons {
class WeaponBase;
}

namespace Gameplay::Roles {

class Role;

namespace GunVolley {

// The flight angle of bullet i of n around the aim angle: 10 degrees apart, centred on the aim.
float FanAngle(float aimDegrees, int i, int n);
// Fires the gun's volley; nothing without a right hand, a head, or a bullet template.
void Shoot(Role& shooter, Weapons::WeaponBase& weapon);

}  // namespace GunVolley

}  // namespace Gameplay::Roles
