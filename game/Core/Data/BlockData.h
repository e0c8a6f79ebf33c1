#pragma once
// One block of a map save: its catalogue id, its world position and its layer.
#include <cstdint>

#include "game/Core/Data/LayerType.h"

namespace Core::Data {

struct BlockData {
    int32_t blockId = 0;  // ItemInfo.itemId of the block's template
    float x = 0;
    float y = 0;
    // Written as its integer (0 Back, 1 Front). A record without one is a solid block.
    Core::Data::LayerType layerType = Core::Data::LayerType::Front;

    bool operator==(const BlockData&) const = default;
};

}  // namespace Core::Data
