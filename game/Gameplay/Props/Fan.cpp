/*
 * Runs a one-way sequence: idle, spinning up, blowing. A collision leads to SpinUp, which arms a
 * timer, and the timer calls StartBlowing. The flags isActiving and isFan mark the two later
 * states and turn further collisions away.
 */
#include "game/Gameplay/Props/Fan.h"

#include "engine/core/GameObject.h"
#include "game/Core/Managers/AudioManager.h"

namespace Gameplay::Props {

using Core::Data::AudioName;

TY_REGISTER(Fan) {
    type.Base<engine::Behaviour>();
    type.Field("triggerCollider", &Fan::triggerCollider);
    type.Field("fanParticle", &Fan::fanParticle);
    type.Field("fanEffectParticle", &Fan::fanEffectParticle);
    type.Field("areaEffector", &Fan::areaEffector);
    type.Field("audioSource", &Fan::audioSource);
}

namespace {
void Show(engine::ParticleSystem* ps, bool shown) {
    if (!ps) return;
    // The object is made active before Play, so the system starts on an active object.
    ps->gameObject()->SetActive(shown);
    if (shown) ps->Play();
}
}  // namespace

void Fan::Awake() {
    if (engine::Collider2D* zone = triggerCollider.Get()) zone->SetIsTrigger(true);
    Show(fanParticle.Get(), false);
    Show(fanEffectParticle.Get(), false);
    if (engine::AreaEffector2D* wind = areaEffector.Get()) wind->SetEnabled(false);
}

void Fan::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    if (isFan || isActiving) return;
    SpinUp();
}

void Fan::SpinUp() {
    // Set at once, so that a second knock during the spin-up cannot arm a second timer.
    isActiving = true;
    PlayOnSource(AudioName::Wind1, false);
    Show(fanParticle.Get(), true);
    // Owned by the fan: a fan deleted while spinning up never starts blowing.
    spinUpTimer =
        engine::Invoke(this, kSpinUpSeconds, engine::TimeClock::Realtime, [this] { StartBlowing(); });
}

void Fan::StartBlowing() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    Show(fanEffectParticle.Get(), true);
    PlayOnSource(AudioName::Wind2, true);
    if (engine::AreaEffector2D* wind = areaEffector.Get()) wind->SetEnabled(true);
    // Both flags change in the same call: no collision finds them both false and starts the fan
    // again.
    isFan = true;
    isActiving = false;
}

void Fan::PlayOnSource(AudioName name, bool loop) {
    engine::AudioSource* source = audioSource.Get();
    Core::Managers::AudioManager* audio = Core::Managers::AudioManager::Instance();
    // Without a source or an audio manager the fan still runs, just silently.
    if (!source || !audio) return;
    source->clip.Set(audio->GetSFX(name));
    source->loop = loop;
    source->Play();
}

void Fan::OnDestroy() {
    // Cancelled first, so StartBlowing cannot switch the wind on again after it is switched off
    // below.
    engine::CancelInvoke(spinUpTimer);
    if (engine::ParticleSystem* ps = fanParticle.Get()) ps->Stop();
    if (engine::ParticleSystem* ps = fanEffectParticle.Get()) ps->Stop();
    if (engine::AreaEffector2D* wind = areaEffector.Get()) wind->SetEnabled(false);
}

}  // namespace Gameplay::Props
