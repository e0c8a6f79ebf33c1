/*
 * Counts each enable at once and compares the count with the manager's threshold in Check.
 */
#include "game/ad/InertEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "game/ad/ADManager.h"

namespace ad {

TY_REGISTER(InertEnable) {
    type.Base<engine::Behaviour>();
    type.Field("isdelay", &InertEnable::isdelay);
}

void InertEnable::OnEnable() {
    // Counted before any delay, so a delayed Check also sees enables that happened while it
    // waited.
    ++intime;
    if (isdelay)
        engine::Invoke(this, 0.01f, engine::TimeClock::Game, [this] { Check(); });
    else
        Check();
}

void InertEnable::Check() {
    engine::Log::Info(gameObject()->name + "==onenable" + std::to_string(intime));
    ADManager* ads = ADManager::Instance();
    if (ads && intime >= ads->startAdtime) ads->showInsert();
}

}  // namespace ad
