/*
 * Puts a decoration on the body part of its slot when it touches a character. The path is that of
 * a single Clothing piece without the suit branch: resolve the character, check the part, attach,
 * play the sound. Slot mapping, character lookup and attachment come from Clothing's static
 * functions, so a change there alters sparkles too.
 */
#include "game/Gameplay/Clothings/Sparkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Clothings/Clothing.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleWorld.h"

namespace Gameplay::Clothings {

using Core::Interfaces::WearableSlot;

TY_REGISTER(Sparkle) {
    type.Base<engine::Behaviour>();
    type.Field("slot", &Sparkle::slot);
    type.EnumNames<WearableSlot>("slot", Clothing::SlotNames());
}

void Sparkle::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
}

void Sparkle::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isWearing) return;
    Roles::Role* role = Clothing::RoleOfPart(collision.gameObject);
    if (!role) return;
    engine::Rigidbody2D* part = role->GetPartRb(Clothing::PartOf(slot));
    if (!part || !CanWear(part->gameObject())) return;
    OnWear(part->gameObject());
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::EquipItem, 1);
}

bool Sparkle::CanWear(engine::GameObject* wearer) const {
    if (isWearing || !wearer) return false;
    // The search is for Sparkle, so a Clothing piece on the same part does not block it.
    if (wearer->GetComponentInChildren<Sparkle>(true)) return false;
    return !Roles::RoleWorld::IsNailed(rb.Get());
}

void Sparkle::OnWear(engine::GameObject* wearer) {
    // Checked before attaching, since afterwards the search would find this sparkle itself.
    if (!wearer || wearer->GetComponentInChildren<Sparkle>(true)) return;
    Clothing::AttachToWearer(*this, rb.Get(), col.Get(), wearer, 0, 0);
    isWearing = true;
    Roles::RoleWorld::BreakRopes(rb.Get());
}

void Sparkle::OnTakeOff() {
    Clothing::DetachFromWearer(*this, rb.Get(), col.Get());
    // Clearing the flag lets a later touch put the sparkle on again.
    isWearing = false;
}

}  // namespace Gameplay::Clothings
