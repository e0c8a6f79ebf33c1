/*
 * Hides its object at start unless an ad manager exists with isGuoNei set, and forwards a click to
 * that manager's yizc.
 */
#include "game/ad/YszcScripte.h"

#include "engine/core/GameObject.h"
#include "game/ad/ADManager.h"

namespace ad {

TY_REGISTER(YszcScripte) {
    type.Base<engine::Behaviour>();
    type.Method("clickMore", &YszcScripte::clickMore);
}

void YszcScripte::Start() {
    ADManager* ads = ADManager::Instance();
    if (!ads || !ads->isGuoNei) gameObject()->SetActive(false);
}

void YszcScripte::clickMore() {
    if (ADManager* ads = ADManager::Instance()) ads->yizc();
}

}  // namespace ad
