#include "game/Gameplay/Tools/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"

namespace Gameplay::Tools {

TY_REGISTER(Gun) {
    type.Base<Tool>();
    type.Field("bulletPrefab", &Gun::bulletPrefab);
    type.Field("shootForce", &Gun::shootForce);
    type.Field("shootPoint", &Gun::shootPoint);
    type.Field("shootInterval", &Gun::shootInterval);
}

void Gun::Trigger() {
    const engine::GameObject* bullet = bulletPrefab.Get();
    engine::Transform* muzzle = shootPoint.Get();
    if (!bullet || !muzzle) return;
    const double now = engine::Time::timeAsDouble();
    if (now - lastShootTime < shootInterval) return;
    lastShootTime = now;
    engine::Instantiate(bullet, muzzle->position(), muzzle->rotation());
}

}  // namespace Gameplay::Tools
