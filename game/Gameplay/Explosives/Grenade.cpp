/*
 * Spawning arms the grenade and schedules PullPin, which turns the pin into a loose object thrown
 * aside with a random push and spin. The explosion is a separate path: a collision on an armed
 * grenade runs the RealExplode inherited from the base class.
 */
#include "game/Gameplay/Explosives/Grenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ObjectSpawner.h"

namespace Gameplay::Explosives {

TY_REGISTER(Grenade) {
    type.Base<ExplosiveBase>();
    type.Field("safetyPin", &Grenade::safetyPin);
    type.Field("pinSound", &Grenade::pinSound);
}

void Grenade::OnSpawn() {
    ExplosiveBase::OnSpawn();
    // Counts real time, unlike the delay in Explode, so slowed game time does not hold the pin
    // back.
    engine::Invoke(this, kPinDelay, engine::TimeClock::Realtime, [this] { PullPin(); });
}

void Grenade::PullPin() {
    engine::GameObject* pin = safetyPin.Get();
    // A grenade without a pin skips the whole step, and pinPulled makes a repeated call harmless.
    if (!pin || pinPulled) return;
    pinPulled = true;
    auto* audio = Core::Managers::AudioManager::Instance();
    if (auto clip = pinSound.Get(); clip && audio && !audio->IsSFXMuted())
        engine::AudioSource::PlayClipAtPoint(clip, pin->transform()->position(), 1);
    // The hinge ties the pin to the grenade; unless it goes, the impulse below would tug at both.
    if (auto* hinge = pin->GetComponent<engine::HingeJoint2D>()) engine::Object::Destroy(hinge);
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    // Moved out from under the grenade so that the pin does not vanish with it when it explodes;
    // without a spawner it gets no parent.
    pin->transform()->SetParent(spawner ? spawner->PropsContainer() : nullptr, true);
    // Flying off, the pin must not knock its own grenade off.
    if (auto* pinCol = pin->GetComponent<engine::Collider2D>())
        for (auto* own : gameObject()->GetComponents<engine::Collider2D>())
            engine::Physics2D::IgnoreCollision(pinCol, own, true);
    if (auto* body = pin->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce({engine::Random::Range(-5.0f, 5.0f), 0}, engine::ForceMode2D::Impulse);
        body->AddTorque(engine::Random::Range(-5.0f, 5.0f), engine::ForceMode2D::Impulse);
    }
}

void Grenade::OnCollisionEnter2D(const engine::Collision2D&) {
    // There is no speed threshold: even a light touch sets off an armed grenade.
    if (isArmed) RealExplode();
}

}  // namespace Gameplay::Explosives
