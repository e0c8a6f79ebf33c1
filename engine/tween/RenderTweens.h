#pragma once
// Tween shortcuts for drawn things: fades and colours of sprites, flip-book animations and tile
// maps, and camera shake. Each is bound to its component (it dies with it).
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class SkeletonAnimation;
class SpriteRenderer;
class Tilemap;

// Alpha of the tint (the colour channels stay).
Tween DOFade(SpriteRenderer* sprite, float alpha, float duration);
Tween DOFade(SkeletonAnimation* animation, float alpha, float duration);
Tween DOFade(Tilemap* map, float alpha, float duration);
// The whole tint, alpha included.
Tween DOColor(SpriteRenderer* sprite, Color color, float duration);
Tween DOColor(SkeletonAnimation* animation, Color color, float duration);
Tween DOColor(Tilemap* map, Color color, float duration);

// Shakes the camera's view (its shakeOffset: x, y in world units and z = roll in degrees) around
// no offset, ending exactly on none, so shakes never drift the camera. strength as in
// DOShakePosition; a float shakes x and y.
Tween DOShakeCamera(Camera* camera, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween DOShakeCamera(Camera* camera, float duration, float strength = 0.3f, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

}  // namespace engine
