#include "game/UI/Components/CategoryBinding.h"

#include "game/UI/Components/CategoryButton.h"

namespace UI::Components {

using ::Core::Data::ItemCategory;

TY_REGISTER(CategoryBinding) {
    type.Field("tabButton", &CategoryBinding::tabButton);
    type.Field("contentPanel", &CategoryBinding::contentPanel);
    type.Field("itemCategory", &CategoryBinding::itemCategory);
    type.EnumNames("itemCategory",
                   std::vector<std::pair<std::string, ItemCategory>>{{"Character", ItemCategory::Character},
                                                                     {"Weapon", ItemCategory::Weapon},
                                                                     {"Explosive", ItemCategory::Explosive},
                                                                     {"Prop", ItemCategory::Prop},
                                                                     {"Block", ItemCategory::Block},
                                                                     {"Clothing", ItemCategory::Clothing}});
    type.Field("itemPrefab", &CategoryBinding::itemPrefab);
    type.Field("hasSubCategory", &CategoryBinding::hasSubCategory);
}

}  // namespace UI::Components
