/*
 * Walks the activated scenes depth first and gives each drawable a sort key made of levels: one
 * for each enclosing sorting group, outermost first, then its own. Visit keeps the open groups on
 * a stack and copies them into a shared pool ahead of the drawable's level. Sorted then compares
 * the keys level by level and returns the drawables in that order.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingGroup.h"

namespace engine {

namespace {

// One level of a sort key: the drawable itself, or one enclosing sorting group.
struct Level {
    // The defaulted comparison goes by declaration order, so reordering these members changes the
    // draw order.
    int layer;
    int order;
    uint32_t ordinal;  // hierarchy position
    auto operator<=>(const Level&) const = default;
};

struct Item {
    Drawable* drawable;
    // An offset rather than a pointer, because the pool may reallocate while it grows.
    uint32_t first, count;  // its levels in the pool, outermost group first
};

class Collector {
public:
    explicit Collector(const std::function<bool(const Drawable&)>& filter) : filter_(filter) {}

    void Visit(const GameObject* go) {
        // Returning here skips the whole subtree, as children of an inactive object are inactive
        // as well.
        if (!go->activeInHierarchy()) return;
        const uint32_t objectOrdinal = next_++;
        bool grouped = false;
        for (auto& c : go->Components()) {
            // Only the first enabled group on an object counts. It is pushed before the drawables
            // are read, so it covers those on the same object too.
            auto* g = ComponentCast<SortingGroup>(c.get());
            if (g && g->IsActiveAndEnabled()) {
                groups_.push_back({g->sortingLayerIndex(), g->sortingOrder, objectOrdinal});
                grouped = true;
                break;
            }
        }
        for (auto& c : go->Components()) {
            auto* d = ComponentCast<Drawable>(c.get());
            if (!d || !d->IsActiveAndEnabled() || (filter_ && !filter_(*d))) continue;
            Item item{d, uint32_t(pool_.size()), uint32_t(groups_.size() + 1)};
            pool_.insert(pool_.end(), groups_.begin(), groups_.end());
            // Each drawable takes an ordinal of its own, so no two keys are equal and the unstable
            // std::sort still gives a fixed order.
            pool_.push_back({d->sortingLayerIndex(), d->sortingOrder, next_++});
            items_.push_back(item);
        }
        for (size_t i = 0, n = go->ChildCount(); i < n; ++i) Visit(go->ChildObject(i));
        if (grouped) groups_.pop_back();
    }

    std::vector<Drawable*> Sorted() {
        // The first differing level decides. A member with order 9 in a group of order 5 draws
        // before a loose drawable of order 6 on the same layer, because 5 is compared with 6.
        std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            return std::lexicographical_compare(pool_.begin() + a.first, pool_.begin() + a.first + a.count,
                                                pool_.begin() + b.first, pool_.begin() + b.first + b.count);
        });
        std::vector<Drawable*> out;
        out.reserve(items_.size());
        for (const Item& i : items_) out.push_back(i.drawable);
        return out;
    }

private:
    // Held by reference, so the caller's function must outlive the collector.
    const std::function<bool(const Drawable&)>& filter_;
    std::vector<Level> groups_;
    std::vector<Level> pool_;
    std::vector<Item> items_;
    uint32_t next_ = 0;
};

}  // namespace

std::vector<Drawable*> CollectInDrawOrder(const std::function<bool(const Drawable&)>& filter) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return {};
    Collector collector(filter);
    for (auto& scene : rt->scenes) {
        if (!scene->isActivated()) continue;
        for (GameObject* root : scene->roots()) collector.Visit(root);
    }
    return collector.Sorted();
}

}  // namespace engine
