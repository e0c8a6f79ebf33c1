#pragma once
// Physics layers by name. Layer masks are plain ints: bit n set means layer n is included.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
public:
    // The index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names are skipped (and logged as a warning).
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // The mask of a single layer (0 for an index out of range).
    static int Bit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
};

}  // namespace engine
