#pragma once
// The names of the 32 object layers. Physics fills them from its collision matrix file; loaders
// read layer names from templates and scenes through this table.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
public:
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static void ResetNames();  // only "Default" at 0
    // The module that owns the layer list (physics) registers how to fill the table; it runs once,
    // on the first lookup, so loaders can name layers before anything else touched physics.
    static void SetNamesLoader(void (*loader)());
};

}  // namespace engine
