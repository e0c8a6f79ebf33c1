#include "game/Gameplay/Clothings/Sparkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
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
    if (wearer->GetComponentInChildren<Sparkle>(true)) return false;
    return !Roles::RoleWorld::IsNailed(rb.Get());
}

void Sparkle::OnWear(engine::GameObject* wearer) {
    if (!wearer || wearer->GetComponentInChildren<Sparkle>(true)) return;
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
        hinge->SetEnabled(false);
        engine::Object::Destroy(hinge);
    }
    if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(false);
    if (engine::Collider2D* collider = col.Get()) collider->SetEnabled(false);
    transform()->SetParent(wearer->transform(), false);
    transform()->SetLocalPositionAndEuler({0, 0, 0}, {0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    isWearing = true;
    Roles::RoleWorld::BreakRopes(rb.Get());
}

void Sparkle::OnTakeOff() {
    transform()->SetParent(Roles::RoleWorld::PropsContainer(), true);
    if (engine::Rigidbody2D* body = rb.Get()) body->SetSimulated(true);
    if (engine::Collider2D* collider = col.Get()) collider->SetEnabled(true);
    isWearing = false;
    gameObject()->SetLayer(Roles::RoleWorld::LayerIndex(Core::Data::LayerName::Props));
}

}  // namespace Gameplay::Clothings
