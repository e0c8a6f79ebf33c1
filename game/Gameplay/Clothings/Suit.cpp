/*
 * Dresses a character in a whole set or not at all. Awake collects the child pieces by slot, and a
 * piece that touches a character calls Wear. Wear first counts the pieces that fit and then, if
 * none is left over, puts them on in a second pass.
 */
#include "game/Gameplay/Clothings/Suit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Clothings/Clothing.h"
#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Clothings {

using Core::Interfaces::WearableSlot;

TY_REGISTER(Suit) {
    type.Base<engine::Behaviour>();
    type.Field("isFake", &Suit::isFake);
}

namespace {

// The order in which the body parts are dressed.
constexpr WearableSlot kDressOrder[] = {WearableSlot::Head, WearableSlot::Body, WearableSlot::ArmL,
                                        WearableSlot::ArmR, WearableSlot::LegL, WearableSlot::LegR};

}  // namespace

void Suit::Awake() {
    clothingSlots.clear();
    engine::Transform* root = transform();
    // Grandchildren are not searched, and if two children share a slot the later one takes the
    // entry.
    for (int i = 0, n = root->childCount(); i < n; ++i)
        if (auto* piece = root->GetChild(i)->gameObject()->GetComponent<Clothing>())
            clothingSlots[piece->Slot()] = piece;
}

bool Suit::Wear(Roles::Role* role) {
    if (!role) return false;
    const int n = PieceCount();
    int fits = 0;
    for (WearableSlot slot : kDressOrder) {
        engine::Rigidbody2D* part = role->GetPartRb(Clothing::PartOf(slot));
        auto it = clothingSlots.find(slot);
        if (!part || it == clothingSlots.end() || !it->second) continue;
        if (it->second->CanWear(part->gameObject())) ++fits;
    }
    // A missing body part or a refused piece leaves the count short: six pieces on a character
    // without one arm give 5 against 6, and nothing has been attached yet.
    if (fits != n) return false;
    for (WearableSlot slot : kDressOrder) {
        engine::Rigidbody2D* part = role->GetPartRb(Clothing::PartOf(slot));
        auto it = clothingSlots.find(slot);
        if (part && it != clothingSlots.end() && it->second) it->second->OnWear(part->gameObject());
    }
    if (isFake) role->FakeSelf();
    // Comes last because OnWear has by now moved the pieces under the body parts, so they outlive
    // the suit object.
    engine::Object::Destroy(gameObject());
    return true;
}

}  // namespace Gameplay::Clothings
