#pragma once
// A portal gate: an item entering its opening leaves through another active gate chosen at random,
// moved by the difference of the two gates' reference points with its velocity kept, its ropes and
// nails broken. Both gates then rest for cooldownTime (game time), so the item does not bounce
// straight back. Blocks and gates themselves never pass. A gate glows once it has touched anything.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/fx/ParticleSystem.h"

namespace Gameplay::Props {

class PortalGate : public engine::Behaviour {
    TY_TYPE(PortalGate)
public:
    engine::Ref<engine::Collider2D> triggerCollider;
    engine::Ref<engine::ParticleSystem> lightParticle;
    engine::Ref<engine::ParticleSystem> portalParticle;
    engine::Ref<engine::Transform> teleportPoint;  // may be empty: the gate's own position
    bool isLight = false;
    float lastTeleportTime = 0;  // game seconds
    float cooldownTime = 1;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDestroy() override;

    // Moves the item rooted at `item` to another gate; false when there is none.
    bool Teleport(engine::GameObject* item);
    engine::Vector2 ReferencePoint() const;
    // Shows the flash of an item passing.
    void PlayFlash();

private:
    bool CoolingDown() const;
};

}  // namespace Gameplay::Props
