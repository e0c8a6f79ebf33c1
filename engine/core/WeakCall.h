#pragma once
// A callable that forwards to a member function of an object while that object lives. Events,
// buttons and lists of listeners keep the callbacks attached to them across frames, and may outlive
// the object that attached one; the callback holds a weak handle to its owner instead of a raw
// `this`, so once the owner is destroyed it does nothing.
//
//   button->onClick.AddListener(engine::WeakCall(this, &Panel::OnClose));
#include "engine/core/Ref.h"

namespace engine {

template <class T, class... Args>
auto WeakCall(T* self, void (T::*method)(Args...)) {
    return [ref = engine::Ref<T>(self), method](Args... args) {
        if (T* target = ref.Get()) (target->*method)(args...);
    };
}

}  // namespace engine
