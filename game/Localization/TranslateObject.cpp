/*
 * Hands its own object to the language manager on the first frame; without a manager nothing is
 * translated.
 */
#include "game/Localization/TranslateObject.h"

#include "game/Localization/LanguageManager.h"

namespace Localization {

TY_REGISTER(TranslateObject) {
    type.Base<engine::Behaviour>();
}

void TranslateObject::Start() {
    if (LanguageManager* m = LanguageManager::Instance()) m->changeTextPart(gameObject());
}

}  // namespace Localization
