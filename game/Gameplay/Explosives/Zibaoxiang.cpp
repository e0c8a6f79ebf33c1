/*
 * Watches from inside a character's hierarchy and turns one trigger into a timed series of random
 * blasts. FixedUpdate fires at once when the carrier is gone and otherwise runs Search at
 * intervals; both go through Explode, and RealExplode then frees the box from its carrier and
 * starts the Chain coroutine. isExploded makes this happen once and also ends the watching. The
 * box stays alive but hidden while the chain runs, and Chain destroys it at the end.
 */
#include "game/Gameplay/Explosives/Zibaoxiang.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Explosives {

using engine::Vector2;
using Utils::GameLogger;

TY_REGISTER(Zibaoxiang) {
    type.Base<ExplosiveBase>();
    type.Field("detectionRadius", &Zibaoxiang::detectionRadius);
    type.Field("detectionInterval", &Zibaoxiang::detectionInterval);
    type.Field("chainExplosionCount", &Zibaoxiang::chainExplosionCount);
    type.Field("chainExplosionAreaRadius", &Zibaoxiang::chainExplosionAreaRadius);
    type.Field("chainExplosionInterval", &Zibaoxiang::chainExplosionInterval);
    type.Field("effectScaleRange", &Zibaoxiang::effectScaleRange);
}

void Zibaoxiang::Awake() {
    ExplosiveBase::Awake();
    parentRole = GetComponentInParent<Gameplay::Roles::Role>(true);
    // Remembers that there once was a carrier, so that FixedUpdate can tell a box that never had
    // one, which does nothing, from one whose carrier is gone, which goes off.
    hadCarrier = static_cast<bool>(parentRole);
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void Zibaoxiang::FixedUpdate() {
    if (isExploded || !hadCarrier) return;
    if (!parentRole) {
        GameLogger::Debug("[Zibaoxiang] 父对象已死亡，触发自爆");
        Explode(0);
        return;
    }
    detectionTimer += engine::Time::fixedDeltaTime();
    if (detectionTimer < detectionInterval) return;
    // Time beyond the interval is dropped, so searches are at least detectionInterval apart.
    detectionTimer = 0;
    Search();
}

void Zibaoxiang::Search() {
    auto& roles = Gameplay::Roles::RoleManager::Instance();
    Gameplay::Roles::Role* carrier = parentRole.Get();
    if (!roles.BattleOn() || !carrier) return;
    const Vector2 centre = carrier->GetBodyPosition();
    // Reach follows the carrier's scale factor but does not shrink below 0.8: with a radius of 3,
    // a factor of 0.5 gives 2.4 and a factor of 2 gives 6.
    const float radius = detectionRadius * std::max(0.8f, carrier->GetScaleAttackRangeFactor());
    if (roles.GetNearestPlayer(centre, radius)) {
        GameLogger::Debug("[Zibaoxiang] 检测到附近有Player，触发自爆");
        Explode(0);
    } else {
        GameLogger::Debug("[Zibaoxiang] 附近没有Player");
    }
}

void Zibaoxiang::RealExplode() {
    if (isExploded) return;
    isExploded = true;
    // Read now because the carrier may be gone by the time the blasts run. If it already is,
    // roleScale keeps its initial 1.
    if (Gameplay::Roles::Role* carrier = parentRole.Get()) roleScale = carrier->GetScaleAttackRangeFactor();
    const Vector2 centre = Centre();
    LeaveCarrier();
    StartCoroutine(Chain(centre));
    // Only the sprite is hidden, since the object must stay alive to run the chain.
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
}

void Zibaoxiang::LeaveCarrier() {
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    transform()->SetParent(spawner ? spawner->PropsContainer() : nullptr, true);
    // Out of its carrier the box is only where the chain comes from: nothing to bump into.
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
}

// The wait comes before each blast: with 4 blasts 0.2 s apart they fall at about 0.2, 0.4, 0.6 and
// 0.8 s, and the box goes at about 0.9 s.
engine::Coroutine Zibaoxiang::Chain(Vector2 centre) {
    for (int i = 0; i < chainExplosionCount; ++i) {
        co_await engine::WaitForSeconds(chainExplosionInterval);
        const float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDeg2Rad;
        // Drawing the distance evenly, not by area, makes the blasts gather towards the centre.
        const float distance = engine::Random::Range(0.0f, chainExplosionAreaRadius);
        const float s = engine::Random::Range(effectScaleRange.x, effectScaleRange.y);
        const Vector2 point = centre + Vector2{std::cos(angle), std::sin(angle)} * distance;
        // Scale changes the radius and the effect's size but not force or damage: a draw of 0.5 on
        // a carrier of scale 2 gives the plain explosionRadius.
        Blast(point, roleScale * s * explosionRadius, explosionForce, damage, gameObject());
        PlayEffectAt(point, s * roleScale);
        if (auto* audio = Core::Managers::AudioManager::Instance())
            audio->PlaySFX(Core::Data::AudioName::Boom, 1);
    }
    co_await engine::WaitForSeconds(
        ChainSeconds() - chainExplosionInterval * static_cast<float>(std::max(0, chainExplosionCount)));
    engine::Object::Destroy(gameObject());
}

}  // namespace Gameplay::Explosives
