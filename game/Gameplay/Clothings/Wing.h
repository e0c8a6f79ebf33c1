#pragma once
// Wings: worn on the body, they make every limb of the character weightless (drag 1), lift the
// body takeOffHeight units along an ease-in-out curve in takeOffDuration seconds, then hold it
// bobbing in the air while both wings flap. Taking them off gives every limb its own gravity and
// drag back. The flight runs each physics step and the flapping each frame; both die with the
// wings.
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Gameplay/Clothings/Clothing.h"

namespace Gameplay::Clothings {

class Wing : public Clothing {
    TY_TYPE(Wing)
public:
    // --- set in the template ---
    engine::Ref<engine::SpriteRenderer> leftWing;
    engine::Ref<engine::SpriteRenderer> rightWing;
    float takeOffHeight = 3;
    float takeOffDuration = 1.5f;
    float hoverAmplitude = 0.2f;
    float hoverFrequency = 3;  // radians per second
    float flapCycleTime = 0.6f;
    float maxFlapAngle = 35;

    void OnWear(engine::GameObject* wearer) override;
    void OnTakeOff() override;

    bool IsFlying() const { return isFlying; }
    engine::Rigidbody2D* MainBody() const { return mainBodyRb.Get(); }

    // The vertical speed of the hover, h seconds into it.
    float HoverSpeed(float h) const;

protected:
    void OnCreate() override;

private:
    void PrepareLimbsForFlight();
    void RestoreLimbs();
    void StopRoutines();
    engine::Coroutine Flight();
    engine::Coroutine FlapWings();
    engine::Coroutine SwingWingsTo(float target, float duration);
    void SetWingAngle(float a);

    engine::Ref<Roles::Role> role;
    engine::Ref<engine::Rigidbody2D> mainBodyRb;
    engine::CoroutineId flightProcess;
    engine::CoroutineId animationRoutine;
    std::vector<std::pair<engine::Ref<engine::Rigidbody2D>, float>> originalGravityDict;
    std::vector<std::pair<engine::Ref<engine::Rigidbody2D>, float>> originalDragDict;
    bool isFlying = false;
    int leftWingSortingOrder = 0;
    int rightWingSortingOrder = 0;
};

}  // namespace Gameplay::Clothings
