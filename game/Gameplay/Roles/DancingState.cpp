/*
 * Dances to the shared beat detector. On an update the beat count selects a step, the progress
 * through the beat becomes a set of target angles, and these go to the arms directly and to the
 * body and legs as balance parameters. While dancing, the shoulders' joint limits are off; leaving
 * the state puts them back and returns control to the AI. A detector that appears late is picked
 * up during updates.
 */
#include "game/Gameplay/Roles/DancingState.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/Gameplay/Roles/BeatDetector.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using Utils::GameLogger;

void DancingState::OnEnter() {
    if (!CanAct(false)) return;
    beatDetector = BeatDetector::Current();
    BeatDetector* detector = beatDetector.Get();
    if (detector && detector->IsInitialized()) {
        // The count is absolute, so a late joiner lands on the common step: beat 31 gives 31 % 14
        // = 3. A detector that isn't running answers 0, which selects step 0.
        const int count = detector->GetBeatCount();
        currentDanceStep = count % kStepCount;
        lastBeatCount = count;
    } else {
        currentDanceStep = 0;
        // No real count equals -1, so the first update with a usable detector switches to its
        // step.
        lastBeatCount = -1;
        GameLogger::Warning("[DancingState] BeatDetector 未找到或未初始化");
    }
    stepTimer = 0;
    FreeArms(true);
    GameLogger::Debug("[DancingState] 进入舞蹈状态，同步到步骤 " + std::to_string(currentDanceStep));
}

void DancingState::OnUpdate() {
    if (!CanAct(false)) return;
    // A role that joined before it could dance (still falling, being dragged) frees them now.
    FreeArms(true);
    if (!beatDetector) beatDetector = BeatDetector::Current();
    BeatDetector* detector = beatDetector.Get();
    if (detector && detector->IsInitialized()) {
        const int count = detector->GetBeatCount();
        // Comparing for inequality also catches a count that falls back to 0 when the music stops
        // or restarts.
        if (count != lastBeatCount) {
            stepTimer = 0;
            lastBeatCount = count;
            currentDanceStep = count % kStepCount;
            GameLogger::Debug("[DancingState] 节拍变化（拍数=" + std::to_string(count) + "），切换到步骤 " +
                              std::to_string(currentDanceStep));
        }
    }
    stepTimer += engine::Time::deltaTime();
    const float p = detector ? detector->GetBeatProgress() : 0;
    ApplyMove(MoveOf(currentDanceStep, p));
}

void DancingState::OnExit() {
    FreeArms(false);
    if (Role* r = role.Get()) r->ResetAIControl();
    GameLogger::Debug("[DancingState] 退出舞蹈状态");
}

// The moves swing the arms behind the back and spin them full circles, which the shoulders' limits
// would fight (the ragdoll would be flung away): the shoulders turn freely while the role dances.
void DancingState::FreeArms(bool freed) {
    Role* r = role.Get();
    if (!r) return;
    for (ROLE_BODY_PART_TYPE type : {ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND}) {
        RoleBodyPart* part = r->GetPart(type);
        auto* shoulder = part ? part->GetComponent<engine::HingeJoint2D>() : nullptr;
        if (!shoulder) continue;
        if (freed) {
            // Only limits that were on are switched off and remembered. This makes the repeated
            // calls from OnUpdate harmless, adds no shoulder twice, and keeps OnExit from limiting
            // a joint that had no limits before the dance.
            if (!shoulder->useLimits()) continue;
            shoulder->SetUseLimits(false);
            freedShoulders.emplace_back(shoulder);
        }
    }
    if (freed) return;
    for (auto& shoulder : freedShoulders)
        if (engine::HingeJoint2D* joint = shoulder.Get()) joint->SetUseLimits(true);
    freedShoulders.clear();
}

void DancingState::ApplyMove(const Move& move) {
    Role* r = role.Get();
    if (!r) return;
    // An empty arm target means no turning at all, which differs from a target of 0 degrees.
    if (move.leftArm) TurnTowards(r->GetLeftHandRb(), *move.leftArm, danceSpeed);
    if (move.rightArm) TurnTowards(r->GetRightHandRb(), *move.rightArm, danceSpeed);
    // Sent on every call, even for steps that move only the arms; fields the step left alone carry
    // the BalanceParams defaults.
    r->SetBalanceParams(move.balance);
}

DancingState::Move DancingState::MoveOf(int step, float p) const {
    // One beat is one full sine period, so a swinging limb ends the beat at the angle where it
    // began. At p = 0.25 S is 1, at 0.5 it is 0, and at 0.75 it is -1.
    const float theta = 2 * std::numbers::pi_v<float> * p;
    const float S = std::sin(theta);
    const float h = handSwingAngle, b = bodySwingAngle, l = legSwingAngle;
    Move m;
    auto arms = [&m](float left, float right) {
        m.leftArm = left;
        m.rightArm = right;
    };
    auto body = [&m](float angle, float force) {
        m.balance.bodyAngle = angle;
        m.balance.bodyForce = force;
    };
    // The double modulo also folds negative steps into the cycle: -1 becomes 13.
    switch (((step % kStepCount) + kStepCount) % kStepCount) {
        case 0:
            arms(90 + h * S, 90 + h * S);
            break;  // HandsUp
        case 1:
            // Opposite signs mirror the arms: with a swing of 45 and p = 0.25 they stand at 135
            // and 45.
            arms(90 + h * S, 90 - h * S);
            break;  // HandsSwing
        case 2:     // WaveLeft
            // Half the amplitude, with the right arm 0.5 radians ahead of the left, so the two
            // move as a ripple instead of together.
            arms(-90 + 0.5f * h * std::sin(theta + 1), -90 + 0.5f * h * std::sin(theta + 1.5f));
            break;
        case 3:
            arms(-90 + h * S, -90 + h * S);
            break;  // HandsUpLeft
        case 4:
            arms(-90 + h * S, -90 - h * S);
            break;  // HandsSwingLeft
        case 5:     // Wave
            arms(90 + 0.5f * h * std::sin(theta + 1), 90 + 0.5f * h * std::sin(theta + 1.5f));
            body(b * std::sin(theta + 0.5f), 50);
            break;
        case 6:
            break;  // rest: the arms hang free for one beat
        case 7:     // SpinLeft
            // Runs from -90 to 270 over the beat, one whole turn, and so finishes where it
            // started.
            arms(360 * p - 90, 360 * p - 90);
            // The absolute value keeps the lean on one side: it reaches -8 at p = 0.25 and again
            // at 0.75, whereas step 8 leans to both sides.
            body(-std::fabs(8 * S), 35);
            break;
        case 8:  // Spin
            arms(360 * p + 90, 360 * p + 90);
            body(8 * S, 40);
            break;
        case 9:
            body(b * S, 50);
            break;  // BodySway
        case 10:    // LegsAlternate
            body(0, 50);
            // The legs swing as mirror images about 3 and -3, the default rest angles in
            // Balance_Settings. At p = 0.25 they reach 23 and -23, at 0.75 they cross to -17 and
            // 17.
            m.balance.leftLegAngle = 3 + l * S;
            m.balance.leftLegForce = 40;
            m.balance.rightLegAngle = -3 - l * S;
            m.balance.rightLegForce = 40;
            break;
        case 11:
            arms(-90 + h * S, 90 + h * S);
            break;  // HandsFrontBack
        case 12:
            // The arms meet at 90 when p = 0.25 and open to 0 and 180 when p = 0.75.
            arms(45 + h * S, 135 - h * S);
            break;  // HandsCross
        case 13:    // NaturalDangle
            arms(0.3f * h * S, 0.3f * h * S);
            body(3 * S, 30);
            m.balance.leftLegAngle = 0;
            m.balance.leftLegForce = 30;
            m.balance.rightLegAngle = 0;
            m.balance.rightLegForce = 30;
            break;
    }
    return m;
}

}  // namespace Gameplay::Roles
