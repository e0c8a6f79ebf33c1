#pragma once
// A bomb with a fuse: the first tap lights it (later taps change nothing), and explodeDelay
// seconds later it goes off through the game's one blast (pushing, hurting and setting off what is
// near), shows its effect and is gone. Another blast that reaches it sets it off too.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Interfaces/IExplosive.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class Bomb : public Tool, public Core::Interfaces::IExplosive {
    TY_TYPE(Bomb)
public:
    float explodeDelay = 2;
    float explodeRadius = 5;
    float explodeDamage = 50;
    float explodeImpulse = 100;
    engine::TemplateRef explodeEffect;
    engine::AssetRef<engine::AudioClip> fuseSound;  // played on the bomb's own source while it burns
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> fuseParticle;  // sparks of the burning fuse

    void Awake() override;
    void Trigger() override;
    void OnGameUpdate(float deltaTime) override;
    void Explode(float delay) override;

    bool IsTriggered() const { return isTriggered; }
    float ExplodeTimer() const { return explodeTimer; }
    bool IsExploded() const { return isExploded; }

private:
    void Detonate();

    bool isTriggered = false;
    float explodeTimer = 0;
    bool isExploded = false;
    engine::TimerId chainTimer;
};

}  // namespace Gameplay::Tools
