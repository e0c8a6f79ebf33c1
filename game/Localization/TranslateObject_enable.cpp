/*
 * Translates the tree under its object at every enable, so texts set back to the source language
 * while it was hidden are translated again when it reappears.
 */
#include "game/Localization/TranslateObject_enable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/Localization/LanguageManager.h"

namespace Localization {

TY_REGISTER(TranslateObject_enable) {
    type.Base<engine::Behaviour>();
}

void TranslateObject_enable::OnEnable() {
    if (auto* label = GetComponent<engine::Text>()) engine::Log::Info(label->GetText());
    if (LanguageManager* m = LanguageManager::Instance()) m->changeTextPart(gameObject());
}

}  // namespace Localization
