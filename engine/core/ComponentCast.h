#pragma once
// ComponentCast<T>(c): dynamic_cast<T*>(c) for components, answered from a cache after the first
// time. A component's vtable pointer fixes its dynamic type (and, while it is being built or torn
// down, that phase), so the distance from it to its T part, or that it has none, is the same for
// every component with that vtable. GetComponent and its kin run many times per spawned object
// and per frame; across shared libraries a failing dynamic_cast compares type names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class CastCache {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // not a T

    // The cached distance for this vtable, or false if there is none yet.
    bool Find(const void* vtable, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        for (size_t i = Home(vtable);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.vtable == vtable) {
                offset = s.offset;
                return true;
            }
            if (!s.vtable) return false;
        }
    }
    void Put(const void* vtable, std::ptrdiff_t offset);

private:
    struct Slot {
        const void* vtable = nullptr;
        std::ptrdiff_t offset = 0;
    };
    size_t Home(const void* vtable) const {
        auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(vtable)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    void Grow();

    std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
    size_t used_ = 0;
};

// `Base` is the polymorphic type the pointer is known as (Component, or a type derived from it).
template <class T, class Base>
T* ComponentCast(Base* c) {
    if (!c) return nullptr;
    static CastCache& cache = *new CastCache;  // never torn down: exit-time destructors may still look
    const void* vtable;
    std::memcpy(&vtable, static_cast<const void*>(c), sizeof vtable);
    std::ptrdiff_t offset;
    if (!cache.Find(vtable, offset)) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastCache::kNone;
        cache.Put(vtable, offset);
        return t;
    }
    if (offset == CastCache::kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + offset);
}

}  // namespace engine
