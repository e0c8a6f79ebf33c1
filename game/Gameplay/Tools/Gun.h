#pragma once
// A gun fixed in the world: each tap spawns its bullet at the muzzle with a shot sound, at most one
// per shootInterval of game time. The gun gives the bullet no push; the bullet flies on its own
// (GunBullet), facing where the muzzle is drawn pointing, mirrored guns included.
#include <limits>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class Gun : public Tool {
    TY_TYPE(Gun)
public:
    engine::TemplateRef bulletPrefab;
    float shootForce = 10;  // kept for templates; the gun does not push its bullets
    engine::Ref<engine::Transform> shootPoint;
    float shootInterval = 0.1f;

    void Trigger() override;

private:
    // Game seconds of the last shot; long ago at first, so the first tap always fires.
    double lastShootTime = -std::numeric_limits<double>::infinity();
};

}  // namespace Gameplay::Tools
