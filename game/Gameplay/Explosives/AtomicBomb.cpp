/*
 * A collision on an armed bomb leads through Explode(0) straight to RealExplode, which replaces
 * the base version and does not call Blast. It shakes the camera, destroys the items in range,
 * plays effect, sound and vibration, and finally destroys the bomb itself.
 */
#include "game/Gameplay/Explosives/AtomicBomb.h"

#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/RenderTweens.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/native/AdManager.h"

namespace Gameplay::Explosives {

TY_REGISTER(AtomicBomb) {
    type.Base<ExplosiveBase>();
    type.Field("shakeStrength", &AtomicBomb::shakeStrength);
    type.Field("shakeDuration", &AtomicBomb::shakeDuration);
}

void AtomicBomb::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isArmed) Explode(0);
}

int AtomicBomb::Annihilate(engine::Vector2 centre, float radius, const engine::GameObject* self) {
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle(centre, radius, engine::ContactFilter2D::NoFilter(), hits);
    std::unordered_set<const engine::GameObject*> gone;
    for (engine::Collider2D* c : hits) {
        if (c->gameObject() == self) continue;
        auto* info = c->GetComponentInParent<Core::Data::ItemInfo>(true);
        // The second test against self catches colliders on the bomb's children, whose own object
        // is not self but whose item is. Inserting into the set fails for an item already seen, so
        // one with three colliders is destroyed once and counted as 1.
        if (!info || info->gameObject() == self || !gone.insert(info->gameObject()).second) continue;
        engine::Object::Destroy(info->gameObject());
    }
    return static_cast<int>(gone.size());
}

void AtomicBomb::RealExplode() {
    if (isExploded) return;
    // Set before anything else, so that a further collision or a delayed Explode still pending
    // returns at the check above.
    isExploded = true;
    if (engine::Camera* camera = engine::Camera::main())
        engine::DOShakeCamera(camera, shakeDuration, shakeStrength, 10, 90, true);
    const engine::Vector2 centre = Centre();
    Annihilate(centre, explosionRadius, gameObject());
    PlayEffectAt(centre);
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Nuclear, 1);
    if (auto* ads = native::AdManager::Instance()) ads->Vibrate(1);
    engine::Object::Destroy(gameObject());
}

}  // namespace Gameplay::Explosives
