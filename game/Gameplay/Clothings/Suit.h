#pragma once
// A set of clothing pieces (the direct children of a suit template, one per slot, hinged to each
// other) that goes on only as a whole: every piece must fit a free body part of the character
// that exists. A disguise suit also hides a player character from the enemies.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Interfaces/WearableSlot.h"

namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Clothings {

class Clothing;

class Suit : public engine::Behaviour {
    TY_TYPE(Suit)
public:
    bool isFake = false;  // set in the template: a disguise

    void Awake() override;

    // Puts every piece on its body part when all of them fit; false (and nothing worn) otherwise.
    bool Wear(Roles::Role* role);
    int PieceCount() const { return static_cast<int>(clothingSlots.size()); }

private:
    std::map<Core::Interfaces::WearableSlot, engine::Ref<Clothing>> clothingSlots;
};

}  // namespace Gameplay::Clothings
