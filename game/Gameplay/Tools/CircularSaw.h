#pragma once
// A circular saw: a tap starts its blade, the next stops it. While it runs the blade spins at
// rotationSpeed and, every damageInterval, cuts what touches it: each damageable thing within the
// blade's radius takes the tool's damage through its own damage path (a limb's clothing and size,
// a crate's health).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class CircularSaw : public Tool {
    TY_TYPE(CircularSaw)
public:
    static constexpr float kTouchMargin =
        0.05f;  // world units beyond the blade's edge that count as touching

    engine::Ref<engine::Transform> blade;  // the child named "Blade" when unset
    engine::Ref<engine::Transform> baseBody;
    float rotationSpeed = 1000;  // degrees per second
    float damageInterval = 0.1f;
    float bladeRadius = 1;
    engine::AssetRef<engine::AudioClip> runSound;  // loops on the saw's own source while it runs
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void Trigger() override;
    void OnGameUpdate(float deltaTime) override;

    bool IsTriggered() const { return isTriggered; }
    engine::Rigidbody2D* BladeRigidbody() const { return bladeRigidbody.Get(); }

private:
    void Cut();

    engine::Ref<engine::Rigidbody2D> bladeRigidbody;
    engine::Ref<engine::HingeJoint2D> bladeJoint;
    bool isTriggered = false;
    float damageTimer = 0;
};

}  // namespace Gameplay::Tools
