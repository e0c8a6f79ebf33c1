#pragma once
// Base of every engine object (game objects and components). Each object has a 32-bit instance
// id that is never reused during a run, and a shared handle that weak references read through:
// once the object is destroyed the handle's target is cleared and every Ref<T> reads empty.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct ObjectHandle {
    Object* target = nullptr;
    uint32_t id = 0;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t GetInstanceID() const { return handle_->id; }
    virtual std::string GetName() const { return {}; }

    // True once Destroy was called (the object stays alive until the next flush point).
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle_; }

    // Deferred destruction: the object lives until the next flush point of the frame loop. A
    // game object takes its children and components with it. With a delay, the request is made
    // after that many seconds of game time.
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // Immediate destruction, for tools and tear-down; never inside the frame's callbacks.
    static void DestroyImmediate(Object* obj);

protected:
    friend class Runtime;
    // Called once when the object's handle is cleared, just before deletion.
    void ClearHandle() { handle_->target = nullptr; }
    bool destroyRequested_ = false;

private:
    std::shared_ptr<detail::ObjectHandle> handle_;
};

}  // namespace engine
