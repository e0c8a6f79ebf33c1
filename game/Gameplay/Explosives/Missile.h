#pragma once
// A missile: launched when armed, it flies at a constant speed, homing on the nearest enemy chosen
// at launch or weaving without one, and explodes on its first collision. Its engine sound is its
// own, so one missile ending never silences another.
#include <string>

#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
}  // namespace engine
namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Explosives {

class Missile : public ExplosiveBase {
    TY_TYPE(Missile)
public:
    static constexpr float kSearchRadius = 20;
    static constexpr float kEngineVolume = 0.5f;

    engine::Ref<engine::SkeletonAnimation> jetEffect;
    std::string jetAnimationName = "animation2";
    float missileSpeed = 15;
    float turnSpeed = 8;
    float initialSpread = 45;  // degrees either side of straight down
    float curveFrequency = 3.5f;
    float curveSteerStrength = 180;  // degrees per second

    void Awake() override;
    void OnSpawn() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    bool IsLaunched() const { return isLaunched; }
    Gameplay::Roles::Role* Target() const { return targetRole.Get(); }
    engine::AudioSource* EngineSound() const { return engineSound.Get(); }

    // The nearest enemy character with a collider within `radius` of `centre` (null for none).
    static Gameplay::Roles::Role* FindTarget(engine::Vector2 centre, float radius);
    // The signed shortest turn from `from` to `to`, in (-180, 180].
    static float DeltaAngle(float from, float to);

protected:
    void RealExplode() override;

private:
    float NextAngle(float current, float dt);
    void StartEngineSound();
    void StopEngineSound();

    engine::Ref<Gameplay::Roles::Role> targetRole;
    engine::Ref<engine::AudioSource> engineSound;
    bool isLaunched = false;
    float aliveTime = 0;
    float randomPerlinSeed = 0;
    float curveSign = 1;
};

}  // namespace Gameplay::Explosives
