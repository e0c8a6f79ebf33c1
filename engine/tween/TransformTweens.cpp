/*
 * Builds the transform shortcuts from a few shared helpers, each given a getter and setter pair
 * for one property. Vector() and Axis() animate towards an end value, and Rotation() and
 * RotationZ() add the shortest way round on top of them. Punch() and Shake() disturb the property
 * around its start value instead. The public functions pick the property pair and pass their own
 * name for the warning. A null transform yields an empty handle, on which further chained settings
 * do nothing.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenFactory.h"

namespace engine {

namespace {

// Getters and setters go through a weak handle: they are only called while the tween's target
// lives, but a handle costs nothing and keeps a stray call harmless.
using Get3 = std::function<Vector3(Transform&)>;
using Set3 = std::function<void(Transform&, const Vector3&)>;

bool Check(Transform* t, const char* what) {
    if (t) return true;
    Log::Warning(std::string(what) + ": no transform to tween");
    return false;
}

// Gives a zero vector once the transform is gone, while the matching Setter() then writes nothing.
std::function<Vector3()> Getter(Transform* t, Get3 get) {
    return [r = Ref<Transform>(t), get = std::move(get)] {
        Transform* tr = r.Get();
        return tr ? get(*tr) : Vector3{};
    };
}

std::function<void(const Vector3&)> Setter(Transform* t, Set3 set) {
    return [r = Ref<Transform>(t), set = std::move(set)](const Vector3& v) {
        if (Transform* tr = r.Get()) set(*tr, v);
    };
}

// Writes all three components at every step, so an Axis() tween running on the same property is
// overwritten, or overwrites it, depending on which of them runs later in the frame.
Tween Vector(Transform* t, const char* what, Get3 get, Set3 set, Vector3 to, float duration) {
    if (!Check(t, what)) return {};
    return detail::LaunchValue<Vector3>(t, Getter(t, get), Setter(t, set), to, duration);
}

// One float read from and written into a vector property; the other components stay as they are
// at each step.
Tween Axis(Transform* t, const char* what, Get3 get, Set3 set, int axis, float to, float duration) {
    // For axis, 0 is x, 1 is y and any other number is z.
    if (!Check(t, what)) return {};
    auto getter = [g = Getter(t, get), axis] {
        Vector3 v = g();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    // The vector is read afresh at each write so that DOMoveX and DOMoveY can run on one transform
    // together. A vector kept from the start would make each of them undo the other's movement.
    auto setter = [g = Getter(t, get), s = Setter(t, set), axis](const float& x) {
        Vector3 v = g();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = x;
        s(v);
    };
    return detail::LaunchValue<float>(t, std::move(getter), std::move(setter), to, duration);
}

// These function objects are built during static initialisation, so the shortcuts must not be
// called from a static initialiser in another source file, where they may still be empty.
const Get3 kWorldPos = [](Transform& t) { return t.position(); };
const Set3 kSetWorldPos = [](Transform& t, const Vector3& v) { t.SetPosition(v); };
const Get3 kLocalPos = [](Transform& t) { return t.localPosition(); };
const Set3 kSetLocalPos = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
const Get3 kScale = [](Transform& t) { return t.localScale(); };
const Set3 kSetScale = [](Transform& t, const Vector3& v) { t.SetLocalScale(v); };
const Get3 kWorldEuler = [](Transform& t) { return t.eulerAngles(); };
const Set3 kSetWorldEuler = [](Transform& t, const Vector3& v) { t.SetEulerAngles(v); };
const Get3 kLocalEuler = [](Transform& t) { return t.localEulerAngles(); };
const Set3 kSetLocalEuler = [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); };

// Gives an end angle that may lie outside 0 to 360: from 350 to 10 the difference is 20, so the
// result is 370 and the value climbs by 20 instead of falling by 340.
float Shortest(float from, float to) {
    return from + Mathf::DeltaAngle(from, to);
}

// From 0 to 720, Fast finds a difference of 0 and does not turn, while FastBeyond360 keeps 720 and
// turns twice.
Tween Rotation(Transform* t, const char* what, bool world, Vector3 euler, float duration, RotateMode mode) {
    Tween tw = Vector(t, what, world ? kWorldEuler : kLocalEuler, world ? kSetWorldEuler : kSetLocalEuler,
                      euler, duration);
    // The cast is unchecked and relies on Vector() launching a ValueTween<Vector3>; change the two
    // together. After a null transform the core is null and adjust is not set. The shortest way
    // cannot be worked out here, because the start angles are read when the tween starts, so
    // adjust does it from both values.
    if (auto* core = static_cast<detail::ValueTween<Vector3>*>(tw.core()); core && mode == RotateMode::Fast)
        core->adjust = [](Vector3& from, Vector3& to) {
            to = {Shortest(from.x, to.x), Shortest(from.y, to.y), Shortest(from.z, to.z)};
        };
    return tw;
}

Tween RotationZ(Transform* t, const char* what, bool world, float z, float duration, RotateMode mode) {
    Tween tw = Axis(t, what, world ? kWorldEuler : kLocalEuler, world ? kSetWorldEuler : kSetLocalEuler, 2, z,
                    duration);
    // Here the value type is float, since Axis() launches the tween, so the cast differs from the
    // one in Rotation().
    if (auto* core = static_cast<detail::ValueTween<float>*>(tw.core()); core && mode == RotateMode::Fast)
        core->adjust = [](float& from, float& to) { to = Shortest(from, to); };
    return tw;
}

Tween Punch(Transform* t, const char* what, Get3 get, Set3 set, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    if (!Check(t, what)) return {};
    // The settings go in before LaunchLinear(), because std::move hands the core over and this
    // pointer is empty afterwards.
    auto core = std::make_shared<detail::PunchTween>();
    core->getter = Getter(t, get);
    core->setter = Setter(t, set);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    return Tween(detail::LaunchLinear(std::move(core), t, duration));
}

// Shares StartShake() with shakes of other values; the transform passed as owner is what binds the
// tween.
Tween Shake(Transform* t, const char* what, Get3 get, Set3 set, float duration, Vector3 strength, int vibrato,
            float randomness, bool fadeOut) {
    if (!Check(t, what)) return {};
    return detail::StartShake(t, Getter(t, get), Setter(t, set), duration, strength, vibrato, randomness,
                              fadeOut);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float d) {
    return Vector(t, "DOMove", kWorldPos, kSetWorldPos, to, d);
}
// Holds the world x, so under a rotated parent more than one local component may change;
// DOLocalMoveX changes the local x alone.
Tween DOMoveX(Transform* t, float x, float d) {
    return Axis(t, "DOMoveX", kWorldPos, kSetWorldPos, 0, x, d);
}
Tween DOMoveY(Transform* t, float y, float d) {
    return Axis(t, "DOMoveY", kWorldPos, kSetWorldPos, 1, y, d);
}
Tween DOLocalMove(Transform* t, Vector3 to, float d) {
    return Vector(t, "DOLocalMove", kLocalPos, kSetLocalPos, to, d);
}
Tween DOLocalMoveX(Transform* t, float x, float d) {
    return Axis(t, "DOLocalMoveX", kLocalPos, kSetLocalPos, 0, x, d);
}
Tween DOLocalMoveY(Transform* t, float y, float d) {
    return Axis(t, "DOLocalMoveY", kLocalPos, kSetLocalPos, 1, y, d);
}

Tween DOScale(Transform* t, float uniform, float d) {
    return DOScale(t, Vector3{uniform, uniform, uniform}, d);
}
Tween DOScale(Transform* t, Vector3 to, float d) {
    return Vector(t, "DOScale", kScale, kSetScale, to, d);
}
Tween DOScaleX(Transform* t, float x, float d) {
    return Axis(t, "DOScaleX", kScale, kSetScale, 0, x, d);
}
Tween DOScaleY(Transform* t, float y, float d) {
    return Axis(t, "DOScaleY", kScale, kSetScale, 1, y, d);
}

Tween DORotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Rotation(t, "DORotate", true, euler, d, mode);
}
Tween DOLocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Rotation(t, "DOLocalRotate", false, euler, d, mode);
}
// Reads the world angles, so a turn of the parent shows up in the start value; DOLocalRotateZ
// leaves the parent out.
Tween DORotateZ(Transform* t, float z, float d, RotateMode mode) {
    return RotationZ(t, "DORotateZ", true, z, d, mode);
}
Tween DOLocalRotateZ(Transform* t, float z, float d, RotateMode mode) {
    return RotationZ(t, "DOLocalRotateZ", false, z, d, mode);
}

// The punch is a change, not an end value: 0.2 on a scale of 1 springs towards 1.2.
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, "DOPunchScale", kScale, kSetScale, punch, d, vibrato, elasticity);
}
// Works on the local position, so a parent that moves meanwhile carries the punch along.
Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, "DOPunchPosition", kLocalPos, kSetLocalPos, punch, d, vibrato, elasticity);
}
// The angles are added plainly with no shortest way: a punch of 30 on an angle of 350 springs
// towards 380.
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, "DOPunchRotation", kLocalEuler, kSetLocalEuler, punch, d, vibrato, elasticity);
}

Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, "DOShakePosition", kLocalPos, kSetLocalPos, d, strength, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // Zero strength on z keeps the depth at its start value.
    return DOShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
// For a 2D roll, set z alone. The z offsets alternate in sign, so a strength of 10 over 0.5 s at
// vibrato 10 with fadeOut gives 8, -6, 4 and -2 degrees.
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, "DOShakeRotation", kLocalEuler, kSetLocalEuler, d, strength, vibrato, randomness,
                 fadeOut);
}
// The offsets are added to the scale, not multiplied: strength 0.5 on a scale of 2 stays between
// 1.5 and 2.5. A strength above the scale itself can turn it negative.
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, "DOShakeScale", kScale, kSetScale, d, strength, vibrato, randomness, fadeOut);
}

}  // namespace engine
