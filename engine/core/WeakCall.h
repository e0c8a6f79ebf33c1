#pragma once
// A callable that forwards to a member function of a component while that component lives. Widgets
// keep the callbacks their owners attach across frames, so the callback holds a weak handle to the
// owner instead of a raw `this`: once the owner is destroyed the callback does nothing.
#include "engine/core/Ref.h"

namespace engine {

template <class T, class... Args>
auto WeakCall(T* self, void (T::*method)(Args...)) {
    return [ref = engine::Ref<T>(self), method](Args... args) {
        if (T* target = ref.Get()) (target->*method)(args...);
    };
}

}  // namespace engine
