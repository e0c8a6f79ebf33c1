/*
 * Delays its advert check by 0.01 s of game time, so an ADManager waking in the same frame can set
 * ggtype first.
 */
#include "game/ad/ADGGType.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "game/ad/ADManager.h"

namespace ad {

TY_REGISTER(ADGGType) {
    type.Base<engine::Behaviour>();
}

void ADGGType::OnEnable() {
    engine::Invoke(this, 0.01f, engine::TimeClock::Game, [this] {
        ADManager* ads = ADManager::Instance();
        if (!ads || ads->ggtype == 0) gameObject()->SetActive(false);
    });
}

}  // namespace ad
