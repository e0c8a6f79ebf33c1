#pragma once
// The thunder hammer: a melee weapon whose every contact in battle brings lightning. The contact
// shows a thunder effect (at most once per 0.3 s), and a held hammer strikes every enemy role
// within aoeRadius of the contact, each once, on its body, for a fixed 100. The holder itself is
// never struck, even when an enemy holds the hammer.
#include <vector>

#include "engine/core/AssetRef.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace Gameplay::Weapons {

class ThunderHammer : public WeaponBase {
    TY_TYPE(ThunderHammer)
public:
    static constexpr float kStrikeDamage = 100;

    float aoeRadius = 0;  // 0 switches the area strike off
    engine::TemplateRef thunderHitEffectPrefab;
    engine::TemplateRef thunderAOEHitEffectPrefab;
    float hitEffectInterval = 0.3f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The area strike around a point; returns the roles struck.
    std::vector<Roles::Role*> Strike(engine::Vector2 point);

private:
    float lastHitEffectTime = -1e9f;
};

}  // namespace Gameplay::Weapons
