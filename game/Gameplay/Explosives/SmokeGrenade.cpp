/*
 * Runs smoke and a looping hiss between the first collision after arming and a deadline set at
 * arming, with isActivated blocking a second start and smokeOver blocking a late one.
 */
#include "game/Gameplay/Explosives/SmokeGrenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Timers.h"
#include "engine/render/fx/ParticleSystem.h"
#include "game/Core/Managers/AudioManager.h"

namespace Gameplay::Explosives {

TY_REGISTER(SmokeGrenade) {
    type.Base<ExplosiveBase>();
    type.Field("smokeEffect", &SmokeGrenade::smokeEffect);
    type.Field("smokeSound", &SmokeGrenade::smokeSound);
    type.Field("smokeDuration", &SmokeGrenade::smokeDuration);
}

void SmokeGrenade::OnSpawn() {
    ExplosiveBase::OnSpawn();
    isActivated = false;
    // Counted from arming, not from the first collision: with the default 20 s, a grenade that
    // lands after 5 s smokes for 15.
    engine::Invoke(this, smokeDuration, engine::TimeClock::Realtime, [this] { StopSmoke(); });
}

void SmokeGrenade::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isArmed && !isActivated) Activate();
}

void SmokeGrenade::Activate() {
    // Once its time is up a grenade stays spent: a late knock never starts a smoke that would not stop.
    if (isActivated || smokeOver) return;
    isActivated = true;
    if (auto* smoke = smokeEffect.Get()) smoke->Play();
    engine::AudioSource* hiss = smokeSound.Get();
    auto* audio = Core::Managers::AudioManager::Instance();
    // Sound is optional: by now the smoke is already playing, and it goes on without the hiss.
    if (!hiss || !audio) return;
    hiss->clip.Set(audio->GetSFX(Core::Data::AudioName::Smoke));
    hiss->loop = true;
    hiss->mute = audio->IsSFXMuted();
    hiss->Play();
}

void SmokeGrenade::StopSmoke() {
    // Set even if no smoke was ever started, because the deadline can pass before the first
    // collision.
    smokeOver = true;
    if (auto* smoke = smokeEffect.Get()) smoke->Stop();
    if (auto* hiss = smokeSound.Get()) hiss->Stop();
}

void SmokeGrenade::OnDestroy() {
    StopSmoke();
}

}  // namespace Gameplay::Explosives
