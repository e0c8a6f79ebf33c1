/*
 * Registers the item fields for reflection, taking the category's names from the shared table so
 * both keep the same spelling.
 */
#include "game/Core/Data/ItemInfo.h"

namespace Core::Data {

TY_REGISTER(ItemInfo) {
    type.Base<engine::Component>();
    type.Field("category", &ItemInfo::category);
    type.EnumNames<ItemCategory>("category", ItemCategoryNames());
    type.Field("itemId", &ItemInfo::itemId);
    type.Field("isSaveable", &ItemInfo::isSaveable);
}

}  // namespace Core::Data
