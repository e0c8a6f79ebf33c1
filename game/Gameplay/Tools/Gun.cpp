/*
 * Turns a tap into one bullet instance at the muzzle, limited by the time since the last shot.
 */
#include "game/Gameplay/Tools/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "game/Core/Managers/AudioManager.h"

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
    // A tap that comes too early leaves lastShootTime alone, so rapid tapping does not postpone
    // the next shot: with 0.1 and a shot at 5.00, 5.05 is ignored and 5.12 fires.
    if (now - lastShootTime < shootInterval) return;
    lastShootTime = now;
    // A mirrored gun points the other way: its bullet faces where the muzzle is drawn pointing.
    engine::Quaternion aim = muzzle->rotation();
    // Negative scale does not show in the rotation, so a half turn is added: 30 degrees becomes
    // 210.
    if (muzzle->lossyScale().x < 0) aim = aim * engine::Quaternion::Euler({0, 0, 180});
    engine::Instantiate(bullet, muzzle->position(), aim);
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(Core::Data::AudioName::Pistol);
}

}  // namespace Gameplay::Tools
