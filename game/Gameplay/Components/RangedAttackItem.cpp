/*
 * Fire does the whole job in one call: it checks the cooldown, plays sound and flash, creates the
 * bullet and pushes it, then records the time. Sound, flash and bullet are independent, so a
 * template may leave out any of them.
 */
#include "game/Gameplay/Components/RangedAttackItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Managers/AudioManager.h"

namespace Gameplay::Components {

TY_REGISTER(RangedAttackItem) {
    type.Base<engine::Behaviour>();
    type.Field("fireRate", &RangedAttackItem::fireRate);
    type.Field("bulletForce", &RangedAttackItem::bulletForce);
    type.Field("isAutomatic", &RangedAttackItem::isAutomatic);
    type.Field("muzzlePoint", &RangedAttackItem::muzzlePoint);
    type.Field("bulletPrefab", &RangedAttackItem::bulletPrefab);
    type.Field("muzzleFlash", &RangedAttackItem::muzzleFlash);
    type.Field("fireSound", &RangedAttackItem::fireSound);
}

engine::GameObject* RangedAttackItem::Fire() {
    const double now = engine::Time::timeAsDouble();
    // With fireRate 0.5 and a shot at 10.0, a call at 10.3 returns null and one at 10.5 fires. The
    // start value of -1e9 lets the first call through.
    if (now - lastFireTime < fireRate) return nullptr;
    auto* audio = Core::Managers::AudioManager::Instance();
    // Silent only when an audio manager exists and reports effects muted; without a manager the
    // clip still plays.
    if (auto clip = fireSound.Get(); clip && !(audio && audio->IsSFXMuted()))
        engine::AudioSource::PlayClipAtPoint(clip, transform()->position(), 1);
    if (engine::ParticleSystem* flash = muzzleFlash.Get()) flash->Play();
    engine::GameObject* bullet = nullptr;
    engine::Transform* muzzle = muzzlePoint.Get();
    if (const engine::GameObject* prefab = bulletPrefab.Get(); prefab && muzzle) {
        bullet = engine::Instantiate(prefab, muzzle->position(), muzzle->rotation());
        // One physics step's worth of force, as a continuous push would give.
        if (auto* body = bullet->GetComponent<engine::Rigidbody2D>()) {
            const engine::Vector3 right = muzzle->right();
            body->AddForce(engine::Vector2{right.x, right.y} * bulletForce);
        }
    }
    // Recorded even when no bullet was made, so the cooldown also limits the sound and flash.
    lastFireTime = now;
    return bullet;
}

}  // namespace Gameplay::Components
