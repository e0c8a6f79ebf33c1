/*
 * Starts tweens on the colour, alpha or shake offset of render objects. The public overloads
 * forward to Fade or Recolor, or to StartShake for cameras. A null target logs a warning and
 * yields a default Tween. Otherwise the closures hold a Ref and test it on every call, so a tween
 * whose Ref has gone empty writes nothing.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/fx/SkeletonAnimation.h"
#include "engine/render/fx/Tilemap.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenFactory.h"

namespace engine {

namespace {

// Every drawable here keeps its tint in a public `color`.
template <class T>
Tween Fade(T* target, const char* what, float alpha, float duration) {
    if (!target) {
        Log::Warning(std::string(what) + ": nothing to fade");
        return {};
    }
    Ref<T> ref(target);
    // Only the alpha is read and written, so red, green and blue stay free for other code to
    // change during the fade.
    return detail::LaunchValue<float>(
        target, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](const float& a) {
            if (ref) ref->color.a = a;
        },
        alpha, duration);
}

template <class T>
Tween Recolor(T* target, const char* what, Color to, float duration) {
    if (!target) {
        Log::Warning(std::string(what) + ": nothing to colour");
        return {};
    }
    Ref<T> ref(target);
    // The whole colour is written, alpha included, so a fade running on the same target competes
    // for alpha and the later write in a frame wins.
    return detail::LaunchValue<Color>(
        target, [ref] { return ref ? ref->color : Color::White(); },
        [ref](const Color& c) {
            if (ref) ref->color = c;
        },
        to, duration);
}

}  // namespace

Tween DOFade(SpriteRenderer* s, float alpha, float d) {
    return Fade(s, "DOFade", alpha, d);
}
Tween DOFade(SkeletonAnimation* a, float alpha, float d) {
    return Fade(a, "DOFade", alpha, d);
}
Tween DOFade(Tilemap* m, float alpha, float d) {
    return Fade(m, "DOFade", alpha, d);
}
Tween DOColor(SpriteRenderer* s, Color c, float d) {
    return Recolor(s, "DOColor", c, d);
}
Tween DOColor(SkeletonAnimation* a, Color c, float d) {
    return Recolor(a, "DOColor", c, d);
}
Tween DOColor(Tilemap* m, Color c, float d) {
    return Recolor(m, "DOColor", c, d);
}

Tween DOShakeCamera(Camera* camera, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!camera) {
        Log::Warning("DOShakeCamera: no camera to shake");
        return {};
    }
    Ref<Camera> ref(camera);
    return detail::StartShake(
        camera, [] { return Vector3{}; },  // around no offset, whatever another shake left
        [ref](const Vector3& v) {
            // The shake assigns the offset instead of adding to it, so two shakes on one camera
            // overwrite each other and do not sum.
            if (ref) ref->shakeOffset = v;
        },
        duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeCamera(Camera* camera, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    // One strength applies to x and y only: 0.5 becomes {0.5, 0.5, 0}, leaving depth unshaken.
    return DOShakeCamera(camera, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

}  // namespace engine
