#pragma once
// A piece of clothing: loose, it is a physical item; when it touches a character it jumps onto the
// body part of its slot (whichever limb it touched), stops being physical, moves with that limb
// and takes a share off the damage the limb takes. One piece per body part; a piece of a suit
// only goes on with the whole suit.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IWearable.h"
#include "game/Core/Interfaces/WearableSlot.h"
#include "game/Gameplay/Roles/RoleTypes.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Clothings {

class Suit;

class Clothing : public engine::Behaviour, public Core::Interfaces::IWearable {
    TY_TYPE(Clothing)
public:
    // --- set in the template ---
    Core::Interfaces::WearableSlot slot = Core::Interfaces::WearableSlot::Head;
    float yOffset = 0;
    float xOffset = 0;
    float damageReduction = 0.2f;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The wearer is a body part's object.
    virtual void OnWear(engine::GameObject* wearer);
    virtual bool CanWear(engine::GameObject* wearer) const;
    // Back to a loose item under the props container; nothing in the game calls it (clothing is
    // worn for good), it is the way back for the pieces that add behaviour.
    virtual void OnTakeOff();

    Core::Interfaces::WearableSlot Slot() const { return slot; }
    float DamageReduction() const override { return damageReduction; }
    bool IsWearing() const { return isWearing; }
    Suit* GetSuit() const { return suit.Get(); }
    engine::Rigidbody2D* GetRigidbody() const { return rb.Get(); }

    // The body part a slot is worn on.
    static Roles::ROLE_BODY_PART_TYPE PartOf(Core::Interfaces::WearableSlot slot);
    // The slots by the names templates use.
    static std::vector<std::pair<std::string, Core::Interfaces::WearableSlot>> SlotNames();
    // The character a touching object belongs to, when it is one of its body parts.
    static Roles::Role* RoleOfPart(engine::GameObject* other);
    // Puts a loose piece on a wearer: drops the hinge it hangs by, stops its body and collider,
    // and parents it at a local offset. Shared by every worn thing (clothing and sparkles).
    static void AttachToWearer(engine::Component& piece, engine::Rigidbody2D* body,
                               engine::Collider2D* collider, engine::GameObject* wearer, float x, float y);
    // The way back: a loose item under the props container, simulated again.
    static void DetachFromWearer(engine::Component& piece, engine::Rigidbody2D* body,
                                 engine::Collider2D* collider);

protected:
    // The creation hook the special pieces extend (runs in Awake).
    virtual void OnCreate();

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> col;
    bool isWearing = false;
    engine::Ref<Suit> suit;
    int sortingOrder = 0;
};

}  // namespace Gameplay::Clothings
