#pragma once
// A smoke grenade: the first collision starts the smoke and its hiss; both stop smokeDuration
// seconds (real time) after the grenade was armed, or when it goes. Blasts push it but never set it
// off.
#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Gameplay::Explosives {

class SmokeGrenade : public ExplosiveBase {
    TY_TYPE(SmokeGrenade)
public:
    engine::Ref<engine::ParticleSystem> smokeEffect;
    engine::Ref<engine::AudioSource> smokeSound;
    float smokeDuration = 20;

    void OnSpawn() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    void Activate();
    bool IsActivated() const { return isActivated; }

protected:
    void RealExplode() override {}

private:
    void StopSmoke();
    bool isActivated = false;
    bool smokeOver = false;
};

}  // namespace Gameplay::Explosives
