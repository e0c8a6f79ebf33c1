/*
 * Adds a lit blade and a resizable collider to the base weapon. Attach and Detatch run the base
 * version, then light or put out the blade and set the collider for the held or loose state. One
 * tween, bladeTween, serves both directions, so each has to kill the other's before starting its
 * own. Scales the base class asks for pass through ScaleFor, which doubles them.
 */
#include "game/Gameplay/Weapons/Lightsaber.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"

namespace Gameplay::Weapons {

using Core::Data::LayerName;
using Gameplay::Roles::RoleWorld::LayerIndex;

TY_REGISTER(Lightsaber) {
    type.Base<WeaponBase>();
    type.Field("lightSaberParticle", &Lightsaber::lightSaberParticle);
    type.Field("hitEffectPrefab", &Lightsaber::hitEffectPrefab);
    type.Field("hitEffectInterval", &Lightsaber::hitEffectInterval);
}

void Lightsaber::Awake() {
    WeaponBase::Awake();
    // The true argument includes inactive objects, so the particle system is found even if the
    // blade starts switched off.
    if (engine::GameObject* blade = lightSaberParticle.Get())
        particleSystem = blade->GetComponentInChildren<engine::ParticleSystem>(true);
}

// Doubles the scale the saber was placed with. Later changes compute the size afresh from a facing
// scale in ScaleFor, so the doubling does not pile up.
void Lightsaber::Start() {
    engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x * kSizeFactor, s.y * kSizeFactor, s.z});
}

// Keeps the mirroring sign: {-1, 1, 1} becomes {-2, 2, 1}. z is left as it is.
engine::Vector3 Lightsaber::ScaleFor(engine::Vector3 facingScale) const {
    return {facingScale.x * kSizeFactor, facingScale.y * kSizeFactor, facingScale.z};
}

bool Lightsaber::IsBladeOn() const {
    engine::GameObject* blade = lightSaberParticle.Get();
    return blade && blade->activeSelf();
}

// Offsets and sizes are what the saber covers in the world; the saber's double scale halves them
// locally.
void Lightsaber::SetCollider(engine::Vector2 offset, engine::Vector2 size) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(weaponCollider.Get());
    if (!box) return;
    // With a factor of 2, the held size 2 by 0.15 is stored as 1 by 0.075 and the offset 0.8 as
    // 0.4.
    box->SetOffset(offset * (1 / kSizeFactor));
    box->SetSize(size * (1 / kSizeFactor));
}

void Lightsaber::Attach(engine::Transform* slot, Roles::Role* role, int sortingInLayer) {
    // Taken again while the blade was still going out: the blade stays lit.
    bladeTween.Kill();
    bladeTween = {};
    WeaponBase::Attach(slot, role, sortingInLayer);
    // The base class ignores a null slot, and then the blade must not light.
    if (!IsHeld()) return;
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Larsersword1, 0.2f);
    if (engine::GameObject* blade = lightSaberParticle.Get()) {
        blade->SetActive(true);
        if (engine::ParticleSystem* ps = particleSystem.Get()) {
            ps->loop = true;
            ps->Play();
        }
        bladeTween = engine::DOScaleX(blade->transform(), 0.2f, 0.2f).BindTo(this);
    }
    SetCollider(kHeldOffset, kHeldSize);
}

void Lightsaber::Detatch() {
    WeaponBase::Detatch();
    // Ending the loop lets the particles already running die out while the blade narrows.
    if (engine::ParticleSystem* ps = particleSystem.Get()) ps->loop = false;
    SetCollider(kLooseOffset, kLooseSize);
    bladeTween.Kill();
    if (engine::GameObject* blade = lightSaberParticle.Get()) {
        // The callback looks the blade up again through a Ref and checks it, so it holds no bare
        // pointer for the 0.2 s.
        engine::Ref<engine::GameObject> bladeRef = blade;
        bladeTween = engine::DOScaleX(blade->transform(), 0.0f, 0.2f).BindTo(this).OnComplete([bladeRef] {
            if (engine::GameObject* b = bladeRef.Get()) b->SetActive(false);
        });
    }
}

void Lightsaber::OnCollisionEnter2D(const engine::Collision2D& collision) {
    WeaponBase::OnCollisionEnter2D(collision);
    float now = engine::Time::time();
    // The starting value of -1e9 lets the first contact through. The time is stored before the
    // target is checked, so the interval runs from any contact that passes, not only from one that
    // sparks.
    if (now - lastHitEffectTime <= hitEffectInterval) return;
    lastHitEffectTime = now;
    engine::GameObject* other = collision.gameObject;
    if (!other || other->GetLayer() != LayerIndex(LayerName::Enemy) || !ownerRole) return;
    if (collision.contactCount() == 0) return;
    engine::Vector2 p = collision.GetContact(0).point;
    if (auto* fx = Core::Managers::ParticleManager::Instance(); fx && hitEffectPrefab)
        fx->PlayEffect(hitEffectPrefab.Get(), {p.x, p.y, 0}, engine::Quaternion::Identity());
}

}  // namespace Gameplay::Weapons
