/*
 * Adds repeated thrust to a worn piece. OnWear finds the character, shows the flame and fires the
 * first pulse, and FixedUpdate then counts time towards the next ones while isFlying is set. The
 * force goes to the character's BODY part, because attaching stops the simulation of the pack's
 * own body.
 */
#include "game/Gameplay/Clothings/Jetpack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Clothings {

TY_REGISTER(Jetpack) {
    type.Base<Clothing>();
    type.Field("jetpackEffect", &Jetpack::jetpackEffect);
    type.Field("pulseForce", &Jetpack::pulseForce);
    type.Field("horizontalSway", &Jetpack::horizontalSway);
    type.Field("pulseInterval", &Jetpack::pulseInterval);
}

void Jetpack::OnCreate() {
    Clothing::OnCreate();
    ShowEffect(false);
}

void Jetpack::ShowEffect(bool shown) {
    if (engine::ParticleSystem* effect = jetpackEffect.Get()) effect->SetShown(shown);
}

void Jetpack::OnWear(engine::GameObject* wearer) {
    Clothing::OnWear(wearer);
    role = wearer ? wearer->GetComponentInParent<Roles::Role>(true) : nullptr;
    if (!role) return;
    ShowEffect(true);
    isFlying = true;
    timer = 0;
    Pulse();
}

void Jetpack::Pulse() {
    Roles::Role* wearer = role.Get();
    // The wearer may vanish between pulses; the push is then skipped while the timer keeps
    // running.
    if (!rb || !wearer) return;
    engine::Rigidbody2D* body = wearer->GetPartRb(Roles::ROLE_BODY_PART_TYPE::BODY);
    if (!body) return;
    float r = engine::Random::Range(-1.0f, 1.0f);
    // With a sway of 50, a draw of -0.5 pushes 25 to the left.
    body->AddForce({r * horizontalSway, pulseForce}, engine::ForceMode2D::Impulse);
}

void Jetpack::FixedUpdate() {
    if (!isFlying) return;
    timer += engine::Time::deltaTime();
    if (timer < pulseInterval) return;
    Pulse();
    // Starting again from zero drops any overshoot, so pulses fall on whole physics steps.
    timer = 0;
}

void Jetpack::OnTakeOff() {
    isFlying = false;
    ShowEffect(false);
    Clothing::OnTakeOff();
}

void Jetpack::OnDestroy() {
    if (engine::ParticleSystem* effect = jetpackEffect.Get()) effect->Stop();
}

}  // namespace Gameplay::Clothings
