#pragma once
// A lightsaber: held, its blade lights (a looping particle effect on a child) and its collider
// reaches 2 units; loose, the blade goes out and the collider shrinks to the hilt. It is always
// drawn at twice the size the base weapon would give it, and its grip sits on the hand's slot at
// that size. A blade hitting an enemy sparks, at most once per 0.3 s.
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/render/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace Gameplay::Weapons {

class Lightsaber : public WeaponBase {
    TY_TYPE(Lightsaber)
public:
    static constexpr float kSizeFactor = 2;
    // What the collider covers in the world, from the grip: the blade lit, and the hilt alone.
    static constexpr engine::Vector2 kHeldOffset{0.8f, 0}, kHeldSize{2, 0.15f};
    static constexpr engine::Vector2 kLooseOffset{0, 0}, kLooseSize{0.5f, 0.15f};

    engine::Ref<engine::GameObject> lightSaberParticle;  // the blade effect (a child)
    engine::TemplateRef hitEffectPrefab;
    float hitEffectInterval = 0.3f;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Attach(engine::Transform* slot, Roles::Role* role, int sortingInLayer) override;
    void Detatch() override;

    bool IsBladeOn() const;

protected:
    engine::Vector3 ScaleFor(engine::Vector3 facingScale) const override;

private:
    void SetCollider(engine::Vector2 offset, engine::Vector2 size);

    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Tween bladeTween;
    float lastHitEffectTime = -1e9f;
};

}  // namespace Gameplay::Weapons
