/*
 * Translates layer names through the current PhysicsSettings and combines them into bit masks.
 * Repeated names change nothing, and an empty list gives 0.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsSettings::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsSettings::Current().LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer named '" + std::string(n) + "'");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. The shift is unsigned so that layer 31 is well defined.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& n : names) mask |= static_cast<uint32_t>(GetMask({std::string_view(n)}));
    return static_cast<int>(mask);
}

}  // namespace engine
