#pragma once
// Ref<T>: a weak handle to an engine object, or to an interface that an engine object implements.
// It reads as empty once its target is destroyed. Every reference kept across frames is a Ref.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads naturally as `ref = nullptr`
    Ref(T* target) { Reset(target); }  // NOLINT: implicit on purpose, like a pointer

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            handle_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            handle_ = static_cast<const Object*>(target)->Handle();
        } else {
            // An interface: the implementing object is found at run time.
            auto* obj = dynamic_cast<const Object*>(target);
            handle_ = obj ? obj->Handle() : nullptr;
            if (!obj) ptr_ = nullptr;
        }
    }

    T* Get() const { return handle_ && handle_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: lets a Ref pass where a pointer is taken

    // The object the handle points at (null once destroyed).
    Object* Target() const { return handle_ ? handle_->target : nullptr; }
    // The id the handle was made for, even after destruction (0 for an empty Ref).
    uint32_t Id() const { return handle_ ? handle_->id : 0; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Id() == o.Id() && Get() == o.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<detail::ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

}  // namespace engine
