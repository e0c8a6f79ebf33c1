#pragma once
// A gravity orb: a slow trigger that grows as it flies, pulls every body near it towards its
// centre (the closer, the stronger), holds the AI of every role it touches, stops after 1 s with
// a burst, and 1.2 s later collapses, crushing each enemy limb that stayed inside it.
//
// Every flight starts with an empty list of caught limbs. The orb holds a role's AI once however
// many of its limbs are inside and lets go when the last of them leaves, or when the orb collapses
// or goes back to the pool.
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "game/Gameplay/Weapons/Bullet.h"

namespace Gameplay::Roles {
class RoleAIBehavior;
}

namespace Gameplay::Weapons {

class GravityBullet : public Bullet {
    TY_TYPE(GravityBullet)
public:
    engine::TemplateRef explosionEffect;
    float pullStrength = 80;       // force × distance towards the centre
    float minPullDistance = 0.5f;  // nearer than this the pull no longer grows

    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Init(float damage, float speed, float damageFactor) override;

    const std::vector<engine::Ref<engine::GameObject>>& HitEnemies() const { return hitEnemies; }
    // Limbs of that role inside the orb now.
    int CaughtLimbs(const Roles::RoleAIBehavior* ai) const;

private:
    struct Caught {
        engine::Ref<Roles::RoleAIBehavior> ai;
        int limbs = 0;
    };

    void Pull(engine::Collider2D& other);
    void Stop();
    void Collapse();
    void Crush();
    void ReleaseAll();
    void StopHum();

    std::vector<engine::Ref<engine::GameObject>> hitEnemies;
    std::unordered_map<uint32_t, Caught> caught;  // by the behaviour's instance id
    engine::TimerId stopTimer;
    engine::TimerId collapseTimer;
    engine::Tween scaleTween;
};

}  // namespace Gameplay::Weapons
