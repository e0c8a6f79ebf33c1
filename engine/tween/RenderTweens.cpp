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
    auto core = std::make_shared<detail::ShakeTween>();
    Ref<Camera> ref(camera);
    core->getter = [] { return Vector3{}; };  // around no offset, whatever another shake left
    core->setter = [ref](const Vector3& v) {
        if (ref) ref->shakeOffset = v;
    };
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    detail::Launch(core, camera, duration)->ease.ease = Ease::Linear;
    return Tween(core);
}

Tween DOShakeCamera(Camera* camera, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return DOShakeCamera(camera, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

}  // namespace engine
