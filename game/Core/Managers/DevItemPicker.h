#pragma once
// Development builds only: picks what a tap spawns and which mode a tap is in from the keyboard,
// until the HUD does it. Right and Left step through `templates` (publishing the selection the way
// an item slot does), Down and Up step through the tap modes (spawn, rope, nail, delete), F1 turns
// the spawn direction, F2 the block layer, and F12 empties the world (blocks, things, ropes, nails)
// for a clean start. A line at the top of the screen says what is set.
// A release build switches it off when it wakes.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "game/Core/Data/LayerType.h"
#include "game/Core/Data/SpawnDirection.h"

namespace Core::Managers {

// The spawn settings are plain data; the spawner's API names them as its own.
using Data::LayerType;
using Data::SpawnDirection;

class DevItemPicker : public engine::Behaviour {
    TY_TYPE(DevItemPicker)
public:
    enum class TapMode { Spawn = 0, Rope = 1, Nail = 2, Delete = 3 };

    std::vector<engine::TemplateRef> templates;
    bool showLabel = true;

    // -1 while nothing is selected.
    int SelectedIndex() const { return selected; }
    TapMode Mode() const { return mode; }

    void Select(int index);
    void SetMode(TapMode newMode);
    // Everything under the spawner's containers, and every rope and nail, goes.
    static void ClearWorld();

    void Awake() override;
    void Update() override;

private:
    std::string Label() const;

    int selected = -1;
    TapMode mode = TapMode::Spawn;
    SpawnDirection direction = SpawnDirection::Right;
    LayerType layer = LayerType::Front;
};

}  // namespace Core::Managers
