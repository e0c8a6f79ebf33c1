/*
 * Keeps one list of layer names for the whole process, where a name's position is its index.
 * Lookups scan from the front, so a name listed twice resolves to its first position.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct LayerState {
    std::vector<std::string> names{"Default", "Ragdoll"};
    std::set<std::string> warned;
};
LayerState& L() {
    static LayerState s;
    return s;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return L().names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    // Replacing the list can shift positions, so an index obtained earlier may now mean another
    // layer.
    L().names = std::move(names);
}

int SortingLayers::Add(const std::string& name) {
    auto& n = L().names;
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return int(it - n.begin());
    n.push_back(name);
    return int(n.size()) - 1;
}

bool SortingLayers::Contains(const std::string& name) {
    auto& n = L().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::IndexOf(const std::string& name) {
    auto& n = L().names;
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return int(it - n.begin());
    if (L().warned.insert(name).second)
        Log::Warning("unknown sorting layer '" + name + "', drawn as 'Default'");
    // "Default" need not come first: after Set with "Back", "Default" this gives 1. Set keeps the
    // name present, so the search finds it.
    return int(std::find(n.begin(), n.end(), "Default") - n.begin());
}

}  // namespace engine
