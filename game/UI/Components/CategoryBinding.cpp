/*
 * Registers the fields of one catalogue tab entry by name; the struct has no base type to
 * register, and itemCategory also gets the names of its enum values.
 */
#include "game/UI/Components/CategoryBinding.h"

#include "game/UI/Components/CategoryButton.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Components {

TY_REGISTER(CategoryBinding) {
    type.Field("tabButton", &CategoryBinding::tabButton);
    type.Field("contentPanel", &CategoryBinding::contentPanel);
    type.Field("itemCategory", &CategoryBinding::itemCategory);
    type.EnumNames("itemCategory", Data::ItemCategoryNames());
    type.Field("itemPrefab", &CategoryBinding::itemPrefab);
    type.Field("hasSubCategory", &CategoryBinding::hasSubCategory);
}

}  // namespace UI::Components
