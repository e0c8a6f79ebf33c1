#pragma once
// A worn decoration (glitter, a halo of stars): it goes on like a single clothing piece but gives
// no protection, sits at the body part's centre, and may share the body part with a clothing
// piece (one sparkle per body part).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IWearable.h"
#include "game/Core/Interfaces/WearableSlot.h"

namespace Gameplay::Clothings {

class Sparkle : public engine::Behaviour, public Core::Interfaces::IWearable {
    TY_TYPE(Sparkle)
public:
    Core::Interfaces::WearableSlot slot = Core::Interfaces::WearableSlot::Head;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void OnWear(engine::GameObject* wearer);
    bool CanWear(engine::GameObject* wearer) const;
    void OnTakeOff();

    Core::Interfaces::WearableSlot Slot() const { return slot; }
    float DamageReduction() const override { return 0; }
    bool IsWearing() const { return isWearing; }

private:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> col;
    bool isWearing = false;
};

}  // namespace Gameplay::Clothings
