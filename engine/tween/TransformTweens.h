#pragma once
// Tweens of a Transform. Each is bound to the transform (it dies with its object) and reads its
// start value when it starts. Angles are degrees; scales are local scales.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // each angle takes the shortest way (at most 180 degrees)
    FastBeyond360,  // angles move by their plain difference, so 720 spins twice
};

// Moves.
Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float x, float duration);
Tween DOMoveY(Transform* t, float y, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* t, float x, float duration);
Tween DOLocalMoveY(Transform* t, float y, float duration);

// Local scale.
Tween DOScale(Transform* t, float uniform, float duration);  // z follows too
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScaleX(Transform* t, float x, float duration);
Tween DOScaleY(Transform* t, float y, float duration);

// Rotations (Euler degrees; z is the 2D angle). World or local.
Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Only the z angle, the shortest way round unless mode says otherwise; x and y stay.
Tween DORotateZ(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotateZ(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);

// Punches: spring towards value + punch and settle back exactly on the start value. vibrato:
// half swings per second; elasticity 0..1: how far the swings go past the start backwards.
// Their timing is linear unless an ease is set.
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes of the local value, ending exactly where they began. strength: largest offset per axis
// (a float shakes x and y); vibrato: direction changes per second; randomness: 0..180 degrees of
// spread between jumps; fadeOut: the offsets shrink over time. Random offsets come from
// engine::Random. Timing is linear unless an ease is set.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

}  // namespace engine
