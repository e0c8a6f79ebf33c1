/*
 * Launches the bullet from its own Start: Init takes damage and speed first, then Fire sends it
 * from where it stands along its right axis.
 */
#include "game/Gameplay/Tools/GunBullet.h"

#include "engine/core/Transform.h"

namespace Gameplay::Tools {

TY_REGISTER(GunBullet) {
    type.Base<Gameplay::Weapons::Bullet>();
    type.Field("launchDamage", &GunBullet::launchDamage);
    type.Field("launchSpeed", &GunBullet::launchSpeed);
}

void GunBullet::Start() {
    Init(launchDamage, launchSpeed, 1);
    const engine::Vector3 along = transform()->right();
    Fire(transform()->position(), {along.x, along.y});
}

}  // namespace Gameplay::Tools
