#pragma once
// Turns the layer enumerations into the names the physics layer table and the renderer use.
#include <string>

#include "game/Core/Data/LayerName.h"
#include "game/Core/Data/SortingLayerName.h"

namespace Core::Data {

class Constant {
public:
    // The value's name ("Enemy" for LayerName::Enemy); the number as text for a value outside the enum.
    static std::string GetLayerName(LayerName layerName);
    static std::string GetSortingLayerName(SortingLayerName sortingLayerName);
};

}  // namespace Core::Data
