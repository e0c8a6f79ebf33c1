/*
 * A contact on anything but the mine's body collider trips it once: the light stops, a sound plays
 * and the base class's Explode runs after a fixed fuse.
 */
#include "game/Gameplay/Explosives/Landmine.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Components/ColorPingPong.h"

namespace Gameplay::Explosives {

TY_REGISTER(Landmine) {
    type.Base<ExplosiveBase>();
    type.Field("colorPingPong", &Landmine::colorPingPong);
    type.Field("bodyCol", &Landmine::bodyCol);
    type.Field("detectionCol", &Landmine::detectionCol);
}

void Landmine::Awake() {
    ExplosiveBase::Awake();
    col = bodyCol;
    // Both colliders belong to this mine, so their overlap must not register as a contact between
    // them.
    if (bodyCol && detectionCol) engine::Physics2D::IgnoreCollision(bodyCol.Get(), detectionCol.Get(), true);
}

void Landmine::OnSpawn() {
    ExplosiveBase::OnSpawn();
    if (auto* light = colorPingPong.Get()) light->Play();
}

void Landmine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isArmed || isTriggered || collision.otherCollider == bodyCol.Get()) return;
    // Set before the fuse starts and not cleared in this class, so more contacts during the 0.5 s
    // wait neither replay the sound nor start a second fuse.
    isTriggered = true;
    if (auto* light = colorPingPong.Get()) light->Stop(true);
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Landmine, 1);
    Explode(kFuse);
}

}  // namespace Gameplay::Explosives
