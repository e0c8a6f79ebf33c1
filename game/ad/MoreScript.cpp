/*
 * Shows the button only when ADManager's flags allow it, and forwards its click.
 */
#include "game/ad/MoreScript.h"

#include "engine/core/GameObject.h"
#include "game/ad/ADManager.h"

namespace ad {

TY_REGISTER(MoreScript) {
    type.Base<engine::Behaviour>();
    type.Method("clickMore", &MoreScript::clickMore);
}

void MoreScript::Start() {
    ADManager* ads = ADManager::Instance();
    // A missing manager hides the button too, as nothing could answer the click.
    if (!ads || !ads->isGuoNei || !ads->hasMore || ads->isApplication) gameObject()->SetActive(false);
}

void MoreScript::clickMore() {
    if (ADManager* ads = ADManager::Instance()) ads->more();
}

}  // namespace ad
