/*
 * Turns a touch into a worn piece: the touched object leads to its character, and the slot then
 * picks the body part to attach to. A piece inside a suit leaves the decision to Suit::Wear, which
 * calls CanWear and OnWear on the pieces in turn. OnCreate has to run first, because the later
 * steps use the body, collider, suit and sorting order it stores. The static helpers do the
 * attaching and detaching for Sparkle as well.
 */
#include "game/Gameplay/Clothings/Clothing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Clothings/Suit.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleWorld.h"

namespace Gameplay::Clothings {

using Core::Interfaces::WearableSlot;
using Roles::ROLE_BODY_PART_TYPE;

TY_REGISTER(Clothing) {
    type.Base<engine::Behaviour>();
    type.Field("slot", &Clothing::slot);
    type.EnumNames<WearableSlot>("slot", Clothing::SlotNames());
    type.Field("yOffset", &Clothing::yOffset);
    type.Field("xOffset", &Clothing::xOffset);
    type.Field("damageReduction", &Clothing::damageReduction);
}

// Sparkle registers this same list, so a changed name affects the templates of both types.
std::vector<std::pair<std::string, WearableSlot>> Clothing::SlotNames() {
    return {{"Head", WearableSlot::Head}, {"Body", WearableSlot::Body}, {"LegL", WearableSlot::LegL},
            {"LegR", WearableSlot::LegR}, {"ArmL", WearableSlot::ArmL}, {"ArmR", WearableSlot::ArmR}};
}

ROLE_BODY_PART_TYPE Clothing::PartOf(WearableSlot slot) {
    switch (slot) {
        case WearableSlot::Head:
            return ROLE_BODY_PART_TYPE::HEAD;
        case WearableSlot::Body:
            return ROLE_BODY_PART_TYPE::BODY;
        case WearableSlot::LegL:
            return ROLE_BODY_PART_TYPE::LEFT_LEG;
        case WearableSlot::LegR:
            return ROLE_BODY_PART_TYPE::RIGHT_LEG;
        case WearableSlot::ArmL:
            return ROLE_BODY_PART_TYPE::LEFT_HAND;
        case WearableSlot::ArmR:
            return ROLE_BODY_PART_TYPE::RIGHT_HAND;
    }
    return ROLE_BODY_PART_TYPE::BODY;
}

// Null covers a missing object, an object without a body part component and a part without a role;
// the collision handlers ignore the touch in each case.
Roles::Role* Clothing::RoleOfPart(engine::GameObject* other) {
    auto* part = other ? other->GetComponent<Roles::RoleBodyPart>() : nullptr;
    return part ? part->GetRole() : nullptr;
}

void Clothing::Awake() {
    OnCreate();
}

void Clothing::OnCreate() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
    // Looked up at creation, while the piece still hangs under its suit; once worn, its parent is
    // a body part.
    suit = GetComponentInParent<Suit>(true);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sortingOrder = sprite->sortingOrder;
}

void Clothing::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isWearing) return;
    Roles::Role* role = RoleOfPart(collision.gameObject);
    if (!role) return;
    if (Suit* owner = suit.Get()) {
        // Wear dresses this piece along with the others, so on success the sound below plays for
        // the set and isWearing stops further touches.
        if (!owner->Wear(role)) return;
    } else {
        engine::Rigidbody2D* part = role->GetPartRb(PartOf(slot));
        if (!part || !CanWear(part->gameObject())) return;
        OnWear(part->gameObject());
    }
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::EquipItem, 1);
}

bool Clothing::CanWear(engine::GameObject* wearer) const {
    if (isWearing || !wearer) return false;
    // Worn pieces are children of the body part, so one Clothing found below it means the part is
    // taken.
    if (wearer->GetComponentInChildren<Clothing>(true)) return false;
    return !Roles::RoleWorld::IsNailed(rb.Get());
}

void Clothing::OnWear(engine::GameObject* wearer) {
    // This test must come before attaching: once parented to the wearer, the piece would find
    // itself and count as a rival.
    if (!wearer || wearer->GetComponentInChildren<Clothing>(true)) return;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
    AttachToWearer(*this, rb.Get(), col.Get(), wearer, xOffset, yOffset);
    isWearing = true;
    Roles::RoleWorld::BreakRopes(rb.Get());
}

void Clothing::OnTakeOff() {
    DetachFromWearer(*this, rb.Get(), col.Get());
    isWearing = false;
}

void Clothing::AttachToWearer(engine::Component& piece, engine::Rigidbody2D* body,
                              engine::Collider2D* collider, engine::GameObject* wearer, float x, float y) {
    // Suit pieces and sparkles hang by hinges until they are worn.
    if (auto* hinge = piece.GetComponent<engine::HingeJoint2D>()) {
        // Disabled as well as destroyed, so the hinge stops pulling even if the destruction takes
        // effect later.
        hinge->SetEnabled(false);
        engine::Object::Destroy(hinge);
    }
    if (body) body->SetSimulated(false);
    if (collider) collider->SetEnabled(false);
    piece.transform()->SetParent(wearer->transform(), false);
    // The local pose and scale are set outright, so the loose item's old tilt and size do not
    // carry over to the limb.
    piece.transform()->SetLocalPositionAndEuler({x, y, 0}, {0, 0, 0});
    piece.transform()->SetLocalScale({1, 1, 1});
}

void Clothing::DetachFromWearer(engine::Component& piece, engine::Rigidbody2D* body,
                                engine::Collider2D* collider) {
    // No local pose is set after this, unlike in AttachToWearer, so the piece stays where it was
    // taken off. The hinge destroyed on wearing is not recreated.
    piece.transform()->SetParent(Roles::RoleWorld::PropsContainer(), true);
    if (body) body->SetSimulated(true);
    if (collider) collider->SetEnabled(true);
    piece.gameObject()->SetLayer(Roles::RoleWorld::LayerIndex(Core::Data::LayerName::Props));
}

}  // namespace Gameplay::Clothings
