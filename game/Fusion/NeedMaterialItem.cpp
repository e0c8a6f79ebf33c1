/*
 * Fills one material row from the caller's icon, name and count, writing through whichever of its
 * three widget references are set.
 */
#include "game/Fusion/NeedMaterialItem.h"

#include "engine/core/GameObject.h"

namespace Fusion {

TY_REGISTER(NeedMaterialItem) {
    type.Base<engine::Behaviour>();
    type.Field("targetItemSprite", &NeedMaterialItem::targetItemSprite);
    type.Field("targetItemName", &NeedMaterialItem::targetItemName);
    type.Field("countText", &NeedMaterialItem::countText);
}

void NeedMaterialItem::Init(std::shared_ptr<engine::Sprite> icon, const std::string& name, int count) {
    if (engine::UIImage* image = targetItemSprite.Get()) image->SetSprite(std::move(icon));
    if (engine::Text* label = targetItemName.Get()) label->SetText(name);
    if (engine::Text* label = countText.Get()) {
        label->SetText(std::to_string(count));
        // Set both ways, so refilling a row with a count of 1 hides a number shown earlier.
        label->gameObject()->SetActive(count > 1);
    }
}

}  // namespace Fusion
