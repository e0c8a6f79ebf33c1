#include "engine/core/Object.h"

#include <cstddef>
#include <new>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Timers.h"

namespace engine {

namespace {
uint32_t g_nextInstanceId = 0;

// Every object has a handle, and a handle lives as long as a Ref to it: taken from blocks of slots
// of one size and given back to a free list, a handle costs its own bytes and no allocator
// bookkeeping. The slots are never handed back to the system.
template <size_t Size>
class SlotPool {
public:
    static SlotPool& Get() {
        static auto* pool = new SlotPool();  // never torn down: Refs may outlive every other static
        return *pool;
    }
    void* Take() {
        if (!free_) Refill();
        Slot* s = free_;
        free_ = s->next;
        return s;
    }
    void Give(void* p) {
        auto* s = static_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
    }

private:
    union Slot {
        Slot* next;
        alignas(std::max_align_t) unsigned char bytes[Size];
    };
    static constexpr size_t kPerBlock = 4096 / sizeof(Slot);
    void Refill() {
        blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
        Slot* block = blocks_.back().get();
        for (size_t i = kPerBlock; i-- > 0;) Give(&block[i]);
    }
    Slot* free_ = nullptr;
    std::vector<std::unique_ptr<Slot[]>> blocks_;
};

template <class T>
struct HandleAllocator {
    using value_type = T;
    HandleAllocator() = default;
    template <class U>
    HandleAllocator(const HandleAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
    T* allocate(size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(SlotPool<sizeof(T)>::Get().Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        SlotPool<sizeof(T)>::Get().Give(p);
    }
    template <class U>
    bool operator==(const HandleAllocator<U>&) const {
        return true;
    }
};
}  // namespace

Object::Object()
    : handle_(std::allocate_shared<detail::ObjectHandle>(HandleAllocator<detail::ObjectHandle>{})) {
    handle_->target = this;
    handle_->id = ++g_nextInstanceId;  // never reused during a run
}

Object::~Object() {
    handle_->target = nullptr;
}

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
