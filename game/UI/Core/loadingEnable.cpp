/*
 * Start schedules dispear kDelay seconds ahead on the game clock, and dispear switches off the
 * object that carries this component.
 */
#include "game/UI/Core/loadingEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"

namespace UI::Core {

TY_REGISTER(loadingEnable) {
    type.Base<engine::Behaviour>();
    type.Method("dispear", &loadingEnable::dispear);
}

void loadingEnable::Start() {
    engine::Invoke(this, kDelay, engine::TimeClock::Game, [this] { dispear(); });
}

void loadingEnable::dispear() {
    gameObject()->SetActive(false);
}

}  // namespace UI::Core
