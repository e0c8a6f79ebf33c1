#pragma once
// What a held body part asks of the character it belongs to: to stop balancing while a finger holds
// it and to balance again when it is let go. The character (Gameplay::Roles::Role) implements it;
// RagdollDragBehavior finds it on the part or its ancestors.
namespace Gameplay::Components {

class IRagdollBalance {
public:
    virtual ~IRagdollBalance() = default;
    virtual void SetBalanceEnabled(bool enabled) = 0;
};

}  // namespace Gameplay::Components
