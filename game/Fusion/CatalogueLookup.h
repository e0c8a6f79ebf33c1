#pragma once
// The catalogue look-ups the fusion code asks of the HUD: an entry by id and category (a result's
// name and icon) and by template (a material's). The HUD stands above the fusion code, so its side
// installs the two calls when its library loads; until then, or while there is no HUD, nothing is
// found and Available() is false.
#include <cstdint>
#include <functional>

#include "game/Core/Data/ItemCategory.h"
#include "game/Core/Data/WorldItem.h"

namespace engine {
class GameObject;
}

namespace Fusion {

class CatalogueLookup {
public:
    struct Calls {
        std::function<bool()> available;
        std::function<const Core::Data::WorldItem*(int32_t id, Core::Data::ItemCategory category)>
            byIdAndType;
        std::function<const Core::Data::WorldItem*(const engine::GameObject* prefab)> byPrefab;
    };
    static void Install(Calls calls);

    static bool Available();
    static const Core::Data::WorldItem* GetWorldItemByIdAndType(int32_t id,
                                                                Core::Data::ItemCategory category);
    static const Core::Data::WorldItem* GetWorldItemByPrefab(const engine::GameObject* prefab);
};

}  // namespace Fusion
