#pragma once
// A minimal shooter an item template may carry: Fire spawns its bullet at the muzzle and pushes it
// along the muzzle's right-hand axis, at most once per fireRate seconds, with its sound and flash.
// Nothing in the game calls it; a template binds it to an event of its own.
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Gameplay::Components {

class RangedAttackItem : public engine::Behaviour {
    TY_TYPE(RangedAttackItem)
public:
    float fireRate = 0.5f;  // least game seconds between two shots
    float bulletForce = 500;
    bool isAutomatic = false;  // kept for templates; no code reads it
    engine::Ref<engine::Transform> muzzlePoint;
    engine::TemplateRef bulletPrefab;
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::AssetRef<engine::AudioClip> fireSound;

    // The bullet it made, or null (too soon, or no bullet or muzzle).
    engine::GameObject* Fire();

private:
    double lastFireTime = -1e9;
};

}  // namespace Gameplay::Components
