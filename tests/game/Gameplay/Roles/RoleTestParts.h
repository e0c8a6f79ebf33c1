#pragma once
// Small components the character tests attach to a role: a worn piece with a damage reduction
// (clothing proper comes with the wearables), an AI that only records the targets it is given, and
// a balloon and a self-destruct box that count what is done to them.
#include <vector>

#include "engine/core/Component.h"
#include "game/Core/Interfaces/IWearable.h"
#include "game/Gameplay/Roles/IRoleAI.h"
#include "game/Gameplay/Roles/IRoleCarried.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"

namespace game_test {

class TestWearable : public engine::Behaviour, public Core::Interfaces::IWearable {
    TY_TYPE(TestWearable)
public:
    float reduction = 0;
    float DamageReduction() const override { return reduction; }
};

// Stands in for a character's AI: records every target the role hands it.
class TargetRecorder : public engine::Behaviour, public Gameplay::Roles::IRoleAI {
    TY_TYPE(TargetRecorder)
public:
    // Replaces the character's own AI, so that the role hands its targets to the recorder.
    static TargetRecorder* ReplaceAI(Gameplay::Roles::Role* role) {
        if (auto* own = role->GetComponent<Gameplay::Roles::RoleAIBehavior>())
            engine::Object::DestroyImmediate(own);
        return role->gameObject()->AddComponent<TargetRecorder>();
    }

    void SetTargetRole(Gameplay::Roles::Role* target) override {
        targets.push_back(target);
        auto* role = GetComponent<Gameplay::Roles::Role>();
        rightHandAttached.push_back(role && role->GetPart(Gameplay::Roles::ROLE_BODY_PART_TYPE::RIGHT_HAND));
        weaponHeld.push_back(role && role->EquippedWeapon());
    }
    std::vector<Gameplay::Roles::Role*> targets;
    std::vector<bool> rightHandAttached;  // at each call
    std::vector<bool> weaponHeld;         // at each call
};

class TestBalloon : public engine::Behaviour, public Gameplay::Roles::ITiedBalloon {
    TY_TYPE(TestBalloon)
public:
    void Detatch() override { ++detached; }
    int detached = 0;
};

class TestSelfDestructBox : public engine::Behaviour, public Gameplay::Roles::ISelfDestructBox {
    TY_TYPE(TestSelfDestructBox)
public:
    void Explode(float delay) override { delays.push_back(delay); }
    std::vector<float> delays;
};

}  // namespace game_test
