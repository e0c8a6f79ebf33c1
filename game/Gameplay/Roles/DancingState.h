#pragma once
// The dance of an AI character while a music box plays: one move per beat in a fixed cycle of 14
// steps, each move following the beat's progress from 0 to 1. The arms are turned straight to
// their targets; the body and legs go through the balance targets. Every dancer reads the beat
// count of the playing music box's detector, so characters that join late dance the same step
// as the others. Without a detector the dance holds step 0 (arms up) with progress 0.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class BeatDetector;

class DancingState : public RoleStateBase {
public:
    static constexpr int kStepCount = 14;

    // What one step asks of the arms (world angles in degrees; none: not driven) and the balance.
    struct Move {
        std::optional<float> leftArm, rightArm;
        Role::BalanceParams balance;
    };

    float handSwingAngle = 45;
    float bodySwingAngle = 15;
    float legSwingAngle = 20;
    float danceSpeed = 500;

    DancingState(Role* role, RoleAIBehavior* aiBehavior) : RoleStateBase(role, aiBehavior) {}

    void OnEnter() override;
    void OnUpdate() override;  // once per physics step
    void OnExit() override;
    RoleState GetStateType() const override { return RoleState::Dancing; }

    int CurrentDanceStep() const { return currentDanceStep; }
    int LastBeatCount() const { return lastBeatCount; }
    float StepTimer() const { return stepTimer; }

    // The move of a step at progress p through the beat.
    Move MoveOf(int step, float p) const;

private:
    void ApplyMove(const Move& move);
    void FreeArms(bool freed);

    engine::Ref<BeatDetector> beatDetector;
    std::vector<engine::Ref<engine::HingeJoint2D>> freedShoulders;  // limits to put back on exit
    int currentDanceStep = 0;
    float stepTimer = 0;
    int lastBeatCount = -1;
};

}  // namespace Gameplay::Roles
