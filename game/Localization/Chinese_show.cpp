/*
 * Switches its own object on or off by comparing the language it is meant for with the display
 * language.
 */
#include "game/Localization/Chinese_show.h"

#include "engine/core/GameObject.h"
#include "game/Localization/LanguageManager.h"

namespace Localization {

TY_REGISTER(Chinese_show) {
    type.Base<engine::Behaviour>();
    type.Field("chinaShow", &Chinese_show::chinaShow);
    type.EnumNames<Chinese_show::showType>(
        "chinaShow", {{"chinese_show", showType::chinese_show}, {"english_show", showType::english_show}});
}

void Chinese_show::Apply() {
    const bool chinese = LanguageManager::getLanguageType() == 1;
    const bool show = chinaShow == showType::chinese_show ? chinese : !chinese;
    // If other code enables the object in the wrong language, OnEnable leads back here and it is
    // switched off again.
    if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

}  // namespace Localization
