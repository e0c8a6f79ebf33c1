/*
 * Lifts the wearer and keeps it hovering while the wings flap. OnWear stores each limb's gravity
 * and drag, replaces them with flight values and starts two coroutines, one steering the BODY
 * part's vertical speed and one turning the wing sprites. Both watch isFlying, which therefore has
 * to be set before they start. OnTakeOff undoes this, giving the limbs their stored values back
 * and stopping both coroutines.
 */
#include "game/Gameplay/Clothings/Wing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Clothings {

using Roles::ROLE_BODY_PART_TYPE;

TY_REGISTER(Wing) {
    type.Base<Clothing>();
    type.Field("leftWing", &Wing::leftWing);
    type.Field("rightWing", &Wing::rightWing);
    type.Field("takeOffHeight", &Wing::takeOffHeight);
    type.Field("takeOffDuration", &Wing::takeOffDuration);
    type.Field("hoverAmplitude", &Wing::hoverAmplitude);
    type.Field("hoverFrequency", &Wing::hoverFrequency);
    type.Field("flapCycleTime", &Wing::flapCycleTime);
    type.Field("maxFlapAngle", &Wing::maxFlapAngle);
}

namespace {

constexpr ROLE_BODY_PART_TYPE kParts[] = {ROLE_BODY_PART_TYPE::HEAD,      ROLE_BODY_PART_TYPE::BODY,
                                          ROLE_BODY_PART_TYPE::LEFT_HAND, ROLE_BODY_PART_TYPE::RIGHT_HAND,
                                          ROLE_BODY_PART_TYPE::LEFT_LEG,  ROLE_BODY_PART_TYPE::RIGHT_LEG};

// Eases a 0 to 1 progress with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}

// An angle in degrees as a signed angle in (-180, 180].
float Signed(float degrees) {
    // For example, 350 becomes -10, and -190 becomes 170.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a > 180 ? a - 360 : a;
}

bool Remembered(const std::vector<std::pair<engine::Ref<engine::Rigidbody2D>, float>>& list,
                const engine::Rigidbody2D* body) {
    return std::any_of(list.begin(), list.end(), [body](const auto& e) { return e.first.Get() == body; });
}

}  // namespace

void Wing::OnCreate() {
    Clothing::OnCreate();
    // The base class stores the order of the sprite on the piece itself, so the two wing sprites
    // need their own.
    if (engine::SpriteRenderer* l = leftWing.Get()) leftWingSortingOrder = l->sortingOrder;
    if (engine::SpriteRenderer* r = rightWing.Get()) rightWingSortingOrder = r->sortingOrder;
}

void Wing::OnWear(engine::GameObject* wearer) {
    Clothing::OnWear(wearer);
    if (engine::SpriteRenderer* l = leftWing.Get()) l->sortingOrder = leftWingSortingOrder;
    if (engine::SpriteRenderer* r = rightWing.Get()) r->sortingOrder = rightWingSortingOrder;
    role = wearer ? wearer->GetComponentInParent<Roles::Role>(true) : nullptr;
    if (!role) return;
    isFlying = true;
    PrepareLimbsForFlight();
    // Ends the coroutines of an earlier wear, so two flights never steer the same body.
    StopRoutines();
    flightProcess = StartCoroutine(Flight());
    animationRoutine = StartCoroutine(FlapWings());
}

void Wing::OnTakeOff() {
    isFlying = false;
    RestoreLimbs();
    // Stopped before the wings are straightened, or a running swing could turn them again.
    StopRoutines();
    if (engine::SpriteRenderer* l = leftWing.Get()) l->transform()->SetLocalEulerAngles({0, 0, 0});
    if (engine::SpriteRenderer* r = rightWing.Get()) r->transform()->SetLocalEulerAngles({0, 0, 0});
    Clothing::OnTakeOff();
}

void Wing::StopRoutines() {
    if (flightProcess) StopCoroutine(flightProcess);
    if (animationRoutine) StopCoroutine(animationRoutine);
    flightProcess = {};
    animationRoutine = {};
}

void Wing::PrepareLimbsForFlight() {
    Roles::Role* wearer = role.Get();
    if (!wearer) return;
    for (ROLE_BODY_PART_TYPE type : kParts) {
        engine::Rigidbody2D* body = wearer->GetPartRb(type);
        if (!body) continue;
        // A body already listed keeps its first entry; reading it again during flight would store
        // 0 and 1 as its normal values.
        if (!Remembered(originalGravityDict, body))
            originalGravityDict.emplace_back(body, body->gravityScale());
        if (!Remembered(originalDragDict, body)) originalDragDict.emplace_back(body, body->linearDrag());
        body->SetGravityScale(0);
        body->SetLinearDrag(1);
        // This is the body that Flight steers; the other limbs just float along with it.
        if (type == ROLE_BODY_PART_TYPE::BODY) mainBodyRb = body;
    }
}

void Wing::RestoreLimbs() {
    // A limb destroyed during the flight resolves to null and is skipped.
    for (auto& [body, gravity] : originalGravityDict)
        if (engine::Rigidbody2D* b = body.Get()) b->SetGravityScale(gravity);
    for (auto& [body, drag] : originalDragDict)
        if (engine::Rigidbody2D* b = body.Get()) b->SetLinearDrag(drag);
    // Emptied so that the next wear records fresh values.
    originalGravityDict.clear();
    originalDragDict.clear();
}

float Wing::HoverSpeed(float h) const {
    // A cosine speed makes the height follow a sine, so the body bobs around its level instead of
    // drifting. With frequency 2 and amplitude 1 the speed starts at its peak, 0.2 * 2 * pi, or
    // about 1.26 upwards.
    return std::cos(h * hoverFrequency) * hoverAmplitude *
           (hoverFrequency / 10 * 2 * std::numbers::pi_v<float>);
}

engine::Coroutine Wing::Flight() {
    engine::Rigidbody2D* body = mainBodyRb.Get();
    if (!body) co_return;
    float elapsed = 0;
    const float startY = body->position().y;
    const float targetY = startY + takeOffHeight;
    // This loop does not watch isFlying; taking the wings off ends it through StopRoutines.
    while (elapsed < takeOffDuration) {
        body = mainBodyRb.Get();
        if (!body) co_return;
        const float step = engine::Time::fixedDeltaTime();
        // Advanced before use, so the last round has a progress of 1 and aims at the full height.
        elapsed += step;
        const float s = SmoothStep(std::clamp(elapsed / takeOffDuration, 0.0f, 1.0f));
        const float desired = startY + s * (targetY - startY);
        // The speed that closes the gap in one physics step: 0.1 too low with a step of 0.02 gives
        // 5. Horizontal speed is kept, so other pushes still move the wearer sideways.
        body->SetVelocity({body->velocity().x, (desired - body->position().y) / step});
        co_await engine::WaitForFixedUpdate();
    }
    float h = 0;
    while (isFlying && mainBodyRb) {
        co_await engine::WaitForFixedUpdate();
        // Fetched again after the wait, because the body may have been destroyed in the meantime.
        body = mainBodyRb.Get();
        if (!body) co_return;
        h += engine::Time::fixedDeltaTime();
        body->SetVelocity({body->velocity().x, HoverSpeed(h)});
    }
}

engine::Coroutine Wing::FlapWings() {
    const float half = flapCycleTime * 0.5f;
    while (isFlying) {
        // A flapCycleTime of 1 gives 0.35 seconds up and 0.35 back, so a full flap takes about 0.7
        // of the set time.
        co_await SwingWingsTo(maxFlapAngle, 0.7f * half);
        co_await SwingWingsTo(0, 0.7f * half);
    }
}

engine::Coroutine Wing::SwingWingsTo(float target, float duration) {
    engine::SpriteRenderer* left = leftWing.Get();
    // The swing starts from the angle the wing has now. The left wing is turned by the negative
    // angle, so a reading of 330 becomes -30 and then 30.
    const float start = left ? std::fabs(Signed(left->transform()->localEulerAngles().z)) : 0;
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::deltaTime();
        // A duration of zero or less skips the division and jumps straight to the target.
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1;
        SetWingAngle(start + (target - start) * SmoothStep(t));
        // A wait every round, so a zero-length swing never spins within one frame.
        co_await engine::NextFrame();
        // Tested after the angle is set with progress clamped to 1, so a swing ends exactly on its
        // target.
        if (elapsed >= duration) break;
    }
}

void Wing::SetWingAngle(float a) {
    // Opposite signs mirror the wings; SwingWingsTo relies on the left one holding the same size
    // of angle.
    if (engine::SpriteRenderer* l = leftWing.Get()) l->transform()->SetLocalEulerAngles({0, 0, -a});
    if (engine::SpriteRenderer* r = rightWing.Get()) r->transform()->SetLocalEulerAngles({0, 0, a});
}

}  // namespace Gameplay::Clothings
