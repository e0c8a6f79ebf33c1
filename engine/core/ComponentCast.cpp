/*
 * Stores cast offsets in a hash table probed linearly, which doubles as it fills.
 */
#include "engine/core/ComponentCast.h"

namespace engine {

void CastCache::Put(const void* vtable, std::ptrdiff_t offset) {
    // Growing first leaves empty slots to end each probe: with 16 slots, the ninth entry makes 32.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    size_t i = Home(vtable);
    while (slots_[i].vtable && slots_[i].vtable != vtable) i = (i + 1) & (slots_.size() - 1);
    if (!slots_[i].vtable) ++used_;
    slots_[i] = {vtable, offset};
}

void CastCache::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    used_ = 0;
    for (const Slot& s : old)
        if (s.vtable) Put(s.vtable, s.offset);
}

}  // namespace engine
