#pragma once
// The fart effect: for a while a character is thrown about by random jets (small pushes several
// times a second, a burst with a puff and a sound every second, and a kick whenever it is stuck).
// The fart potion adds it to the character's root and activates it; drinking again extends it; when
// the time is up the component removes itself.
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Gameplay::Roles {

class Role;

class FangpiEffect : public engine::Behaviour {
    TY_TYPE(FangpiEffect)
public:
    float effectDuration = 20;
    float smallForceInterval = 0.15f;
    engine::Vector2 smallForceRange{25, 50};
    float burstForceInterval = 1;
    engine::Vector2 burstForceRange{100, 200};
    float heightThreshold = 10;  // at or above this world height pushes may point down
    float stuckVelocityThreshold = 2;
    float stuckEscapeForce = 200;
    engine::TemplateRef burstParticleEffect;
    float activationCooldown = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void Activate();
    void Stop();
    void SetBurstParticleEffect(engine::TemplateRef effect) { burstParticleEffect = std::move(effect); }

    bool IsEffectActive() const { return isEffectActive; }
    float RemainingTime() const { return remainingTime; }
    engine::Vector2 LastBurstDirection() const { return lastBurstDirection; }

    // The push direction for a body at height y: v picks the sector, w the angle inside it.
    static engine::Vector2 Direction(float y, float heightThreshold, float v, float w);
    // The angle range (degrees) of that sector.
    static engine::Vector2 SectorDegrees(float y, float heightThreshold, float v);
    // A burst along `d` after one along `last`: reversed when the two nearly agree.
    static engine::Vector2 BurstDirection(engine::Vector2 d, engine::Vector2 last);

private:
    engine::Coroutine Run();
    void Frame(float dt, float& smallTimer, float& burstTimer);
    engine::Vector2 RandomDirection(float y) const;
    void SmallPush();
    void Burst();

    engine::Ref<Role> role;
    engine::CoroutineId routine;
    bool isEffectActive = false;
    engine::Vector2 lastBurstDirection;
    float remainingTime = 0;
    double lastActivationTime = -1;
};

}  // namespace Gameplay::Roles
