/*
 * Replaces the text, font or picture of its own object once, on the first frame, with values set
 * on the component instead of a table lookup.
 */
#include "game/Localization/ItemTransalte.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Localization/LanguageManager.h"

namespace Localization {

TY_REGISTER(ItemTransalte) {
    type.Base<engine::Behaviour>();
    type.Field("transstr", &ItemTransalte::transstr);
    type.Field("trancsprite", &ItemTransalte::trancsprite);
}

void ItemTransalte::Start() {
    LanguageManager* m = LanguageManager::Instance();
    // Without a manager the scene counts as authored in English, so a Chinese display still gets
    // its translation.
    const bool authoredChinese = m && m->isChinese;
    const bool displayChinese = LanguageManager::getLanguageType() == 1;
    if (displayChinese == authoredChinese) return;
    if (auto* label = GetComponent<engine::Text>()) {
        if (m && !m->font.Empty() && !(label->font == m->font)) label->font = m->font;
        label->SetText(transstr);
    }
    std::shared_ptr<engine::Sprite> sprite = trancsprite.Get();
    // The label is already done by now; an unset sprite just leaves the pictures alone.
    if (!sprite) return;
    if (auto* image = GetComponent<engine::UIImage>()) image->SetSprite(sprite);
    if (auto* raw = GetComponent<engine::RawImage>()) raw->texture = sprite->texture();
}

}  // namespace Localization
