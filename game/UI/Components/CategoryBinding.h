#pragma once
// One catalogue tab of the HUD, set in the scene: the tab, its page (a scroll view whose
// "Viewport/Content" receives the slots), which catalogue list it shows, the slot template, and
// whether the page is built from foldable groups.
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/Core/Data/ItemCategory.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

class CategoryButton;

struct CategoryBinding {
    TY_TYPE(CategoryBinding)
public:
    engine::Ref<CategoryButton> tabButton;
    engine::Ref<engine::GameObject> contentPanel;
    Data::ItemCategory itemCategory = Data::ItemCategory::Character;
    engine::TemplateRef itemPrefab;
    bool hasSubCategory = false;
};

}  // namespace UI::Components
