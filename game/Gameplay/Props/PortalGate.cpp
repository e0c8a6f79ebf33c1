/*
 * Moves items between gates, with physics callbacks as the entry points. A trigger entry is
 * filtered in OnTriggerEnter2D, then Teleport picks the exit gate, frees the item's bodies and
 * shifts them. The two gates of a passage share one time stamp in lastTeleportTime, which
 * CoolingDown reads to turn away entries that come too soon. The glow is separate: a solid
 * collision lights it once, and isLight keeps it from restarting.
 */
#include "game/Gameplay/Props/PortalGate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"

namespace Gameplay::Props {

using Core::Data::ItemCategory;
using Core::Data::ItemInfo;

TY_REGISTER(PortalGate) {
    type.Base<engine::Behaviour>();
    type.Field("triggerCollider", &PortalGate::triggerCollider);
    type.Field("lightParticle", &PortalGate::lightParticle);
    type.Field("portalParticle", &PortalGate::portalParticle);
    type.Field("teleportPoint", &PortalGate::teleportPoint);
    type.Field("cooldownTime", &PortalGate::cooldownTime);
}

namespace {
void Hide(engine::ParticleSystem* ps) {
    if (ps) ps->gameObject()->SetActive(false);
}
// Awake leaves the effect's object inactive, so it is activated before playing. Stop comes before
// Play so that a flash still running starts again from the beginning.
void ShowAndPlay(engine::ParticleSystem* ps) {
    if (!ps) return;
    ps->gameObject()->SetActive(true);
    ps->Stop();
    ps->Play();
}
}  // namespace

void PortalGate::Awake() {
    if (engine::Collider2D* opening = triggerCollider.Get()) opening->SetIsTrigger(true);
    Hide(lightParticle.Get());
    Hide(portalParticle.Get());
}

void PortalGate::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isLight) return;
    ShowAndPlay(lightParticle.Get());
    isLight = true;
}

bool PortalGate::CoolingDown() const {
    // With cooldownTime 1 and a passage at 10.0, an entry at 10.6 is refused and one at 11.0
    // passes, because the comparison is strict.
    return engine::Time::time() - lastTeleportTime < cooldownTime;
}

void PortalGate::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // The item is looked up through the parents, so a collider on any child part stands for the
    // whole item.
    ItemInfo* info = other->GetComponentInParent<ItemInfo>(true);
    if (!info || info->category == ItemCategory::Block) return;
    if (info->GetComponent<PortalGate>()) return;
    if (CoolingDown()) return;
    // Nothing flashes or sounds unless a passage took place. This gate's flash is played here,
    // while Teleport plays the destination's.
    if (!Teleport(info->gameObject())) return;
    PlayFlash();
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Portal, 1);
}

engine::Vector2 PortalGate::ReferencePoint() const {
    const engine::Transform* point = teleportPoint.Get() ? teleportPoint.Get() : transform();
    engine::Vector3 p = point->position();
    return {p.x, p.y};
}

bool PortalGate::Teleport(engine::GameObject* item) {
    std::vector<PortalGate*> others;
    for (PortalGate* gate : engine::Runtime::Current().FindObjectsOfType<PortalGate>())
        if (gate != this && gate->IsActiveAndEnabled() && !gate->gameObject()->IsDestroyRequested())
            others.push_back(gate);
    // Leaving before anything is changed means that a lone gate breaks no ropes and starts no
    // cooldown.
    if (others.empty()) return false;
    // The size serves as an exclusive upper bound, so the index stays within the list.
    PortalGate* destination =
        others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];

    // An item can consist of several bodies, such as limbs, and each has to be released and moved.
    std::vector<engine::Rigidbody2D*> bodies = item->GetComponentsInChildren<engine::Rigidbody2D>(true);
    for (engine::Rigidbody2D* body : bodies) {
        if (auto* ropes = Ropes::RopeManager::Instance()) ropes->CheckBreak(body);
        if (auto* nails = Ropes::NailManager::Instance()) nails->BreakRbNail(body);
    }
    const float now = engine::Time::time();
    // Both gates are stamped before the bodies move, so the arrival inside the destination's
    // opening is refused instead of sending the item on again.
    lastTeleportTime = now;
    destination->lastTeleportTime = now;
    const engine::Vector2 offset = destination->ReferencePoint() - ReferencePoint();
    // One shared offset keeps the bodies' arrangement. Between reference points (2, 1) and (10, 4)
    // the offset is (8, 3), so a body at (2.5, 1) lands at (10.5, 4).
    for (engine::Rigidbody2D* body : bodies) body->SetPosition(body->position() + offset);
    destination->PlayFlash();
    return true;
}

void PortalGate::PlayFlash() {
    ShowAndPlay(portalParticle.Get());
}

void PortalGate::OnDestroy() {
    if (engine::ParticleSystem* ps = lightParticle.Get()) ps->Stop();
    if (engine::ParticleSystem* ps = portalParticle.Get()) ps->Stop();
}

}  // namespace Gameplay::Props
