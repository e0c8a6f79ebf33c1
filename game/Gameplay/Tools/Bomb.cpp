/*
 * Runs a bomb from lit fuse to blast. Two independent countdowns lead to Detonate: the fuse,
 * started by Trigger and counted down in OnGameUpdate, and the chain timer, started by Explode
 * whether or not the fuse is lit. Whichever ends first wins, and isExploded makes the other a
 * no-op.
 */
#include "game/Gameplay/Tools/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"
#include "game/native/AdManager.h"

namespace Gameplay::Tools {

TY_REGISTER(Bomb) {
    type.Base<Tool>();
    type.Field("explodeDelay", &Bomb::explodeDelay);
    type.Field("explodeRadius", &Bomb::explodeRadius);
    type.Field("explodeDamage", &Bomb::explodeDamage);
    type.Field("explodeImpulse", &Bomb::explodeImpulse);
    type.Field("explodeEffect", &Bomb::explodeEffect);
    type.Field("fuseSound", &Bomb::fuseSound);
    type.Field("audioSource", &Bomb::audioSource);
    type.Field("fuseParticle", &Bomb::fuseParticle);
}

void Bomb::Awake() {
    Tool::Awake();
    if (engine::ParticleSystem* sparks = fuseParticle.Get()) sparks->gameObject()->SetActive(false);
}

void Bomb::Trigger() {
    if (isTriggered || isExploded) return;
    Tool::Trigger();
    isTriggered = true;
    explodeTimer = explodeDelay;
    if (engine::ParticleSystem* sparks = fuseParticle.Get()) {
        sparks->gameObject()->SetActive(true);
        sparks->Play();
    }
    engine::AudioSource* source = audioSource.Get();
    if (source && fuseSound) {
        source->clip = fuseSound;
        source->loop = true;
        source->Play();
    }
}

void Bomb::OnGameUpdate(float deltaTime) {
    if (!isTriggered || isExploded) return;
    // With explodeDelay 2 and updates of 0.02 seconds, the bomb goes off after about 100 updates.
    explodeTimer -= deltaTime;
    if (explodeTimer <= 0) Detonate();
}

// Set off by another blast: goes after `delay` seconds of game time, on a timer the bomb owns.
void Bomb::Explode(float delay) {
    if (isExploded) return;
    if (delay <= 0) {
        Detonate();
        return;
    }
    // A pending chain timer is kept, not restarted or shortened: Explode(0.5) followed at once by
    // Explode(0.1) still waits 0.5 seconds. A delay of zero or less skips the timer altogether.
    if (!chainTimer || !engine::IsInvokePending(chainTimer))
        chainTimer = engine::Invoke(this, delay, engine::TimeClock::Game, [this] { Detonate(); });
}

void Bomb::Detonate() {
    if (isExploded) return;
    // Raised before the event and the blast go out, so a call that comes back into Explode or
    // Detonate meanwhile returns at once instead of blasting again.
    isExploded = true;
    // The fuse may have ended first, leaving a chain timer that is no longer needed.
    engine::CancelInvoke(chainTimer);
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    const engine::Vector2 centre = GetWorldCenter();
    Core::Managers::EventBus::Publish(
        Core::Data::ExplosionEvent{centre, explodeImpulse, explodeRadius, explodeDamage});
    Explosives::ExplosiveBase::Blast(centre, explodeRadius, explodeImpulse, explodeDamage, gameObject());
    // The effect is spawned apart from the bomb, since the bomb's own object is destroyed at the
    // end of this method.
    if (const engine::GameObject* effect = explodeEffect.Get()) {
        if (auto* particles = Core::Managers::ParticleManager::Instance())
            particles->PlayEffect(effect, {centre.x, centre.y, 0});
        else
            engine::Instantiate(effect, {centre.x, centre.y, 0}, engine::Quaternion::Identity());
    }
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Boom, 1);
    if (auto* ads = native::AdManager::Instance()) ads->Vibrate(1);
    engine::Object::Destroy(gameObject());
}

}  // namespace Gameplay::Tools
