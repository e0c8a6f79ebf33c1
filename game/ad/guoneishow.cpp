/*
 * Shows its object at start when the language type is 1, and otherwise hides both it and loading.
 */
#include "game/ad/guoneishow.h"

#include "engine/core/GameObject.h"
#include "game/Localization/LanguageManager.h"

namespace ad {

TY_REGISTER(guoneishow) {
    type.Base<engine::Behaviour>();
    type.Field("loading", &guoneishow::loading);
}

void guoneishow::Start() {
    if (Localization::LanguageManager::getLanguageType() == 1) {
        gameObject()->SetActive(true);
        // The flag is static, so a second instance leaves its loading object as it is.
        if (loading && !hasshow) {
            hasshow = true;
            loading->SetActive(true);
        }
        return;
    }
    gameObject()->SetActive(false);
    if (loading) loading->SetActive(false);
}

}  // namespace ad
