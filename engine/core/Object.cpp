#include "engine/core/Object.h"

#include "engine/core/Runtime.h"
#include "engine/core/Timers.h"

namespace engine {

namespace {
uint32_t g_nextInstanceId = 0;
}

Object::Object() : handle_(std::make_shared<detail::ObjectHandle>()) {
    handle_->target = this;
    handle_->id = ++g_nextInstanceId;  // never reused during a run
}

Object::~Object() { handle_->target = nullptr; }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        Ref<Object> target(obj);
        Invoke(nullptr, delaySeconds, TimeClock::Game, [target] {
            if (Object* o = target.Get()) Destroy(o);
        });
        return;
    }
    if (Runtime* rt = Runtime::TryCurrent()) rt->RequestDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (Runtime* rt = Runtime::TryCurrent()) rt->DestroyNow(obj);
}

}  // namespace engine
