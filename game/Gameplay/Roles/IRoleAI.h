#pragma once
// What a character's AI offers the character: the role it goes after. The AI behaviour on a
// character's root implements it; the role forwards target changes to it when there is one.
namespace Gameplay::Roles {

class Role;

class IRoleAI {
public:
    virtual ~IRoleAI() = default;
    // None (null) makes the AI look for a fresh target.
    virtual void SetTargetRole(Role* target) = 0;
    // The role's side or weapon changed: an AI that rested for want of work looks again.
    virtual void OnRoleChanged() {}
};

}  // namespace Gameplay::Roles
