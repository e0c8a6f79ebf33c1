/*
 * Times a spent casing and gives it back on its first contact or when its time is up, whichever
 * comes first. The landed flag also means already given back, so later contacts and steps do
 * nothing until OnEnable clears it.
 */
#include "game/Gameplay/Weapons/BulletShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/PoolManager.h"

namespace Gameplay::Weapons {

TY_REGISTER(BulletShell) {
    type.Base<engine::Behaviour>();
    type.Field("lifetime", &BulletShell::lifetime);
}

void BulletShell::OnEnable() {
    landed = false;
    age = 0;
}

void BulletShell::FixedUpdate() {
    if (landed) return;
    age += engine::Time::deltaTime();
    // A lifetime of 0 or less sets no limit, and the casing then waits for a contact.
    if (lifetime > 0 && age >= lifetime) GiveBack();
}

void BulletShell::OnCollisionEnter2D(const engine::Collision2D&) {
    if (landed) return;
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::ShellDrop, 0.5f);
    GiveBack();
}

void BulletShell::GiveBack() {
    if (landed) return;
    landed = true;
    if (auto* pool = Core::Managers::PoolManager::Instance())
        pool->Return(gameObject());
    else
        engine::Object::Destroy(gameObject());
}

}  // namespace Gameplay::Weapons
