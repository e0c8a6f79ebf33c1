/*
 * Compares the stored day with today's at start to decide whether btn1 shows, and stores today's
 * day once the game centre has been entered. open hands the ad manager a callback, and the toast,
 * the hiding of both buttons and the saving all wait for it, so a request that is never answered
 * leaves the reward untaken.
 */
#include "game/ad/VivoScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/SettingsStore.h"
#include "game/Localization/LanguageManager.h"
#include "game/ad/ADManager.h"
#include "game/ad/DDOL.h"

namespace ad {

TY_REGISTER(VivoScript) {
    type.Base<engine::Behaviour>();
    type.Field("gamecenterLayer", &VivoScript::gamecenterLayer);
    type.Field("btn1", &VivoScript::btn1);
    type.Field("btn2", &VivoScript::btn2);
    type.Method("clickbtn", &VivoScript::clickbtn);
    type.Method("open", &VivoScript::open);
}

int VivoScript::Today() {
    engine::LocalDateTime now = engine::WallClock::Now();
    return DDOL::DateKey(now.year, now.month, now.day);
}

void VivoScript::Start() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store or a saved day this is 0, which matches no date, so the button shows.
    int recorded = store ? store->GetInt(kDayKey, 0) : 0;
    engine::Log::Info("=======recourdday:" + std::to_string(recorded));
    if (btn1) btn1->SetActive(recorded != Today());
}

void VivoScript::clickbtn() {
    if (gamecenterLayer) gamecenterLayer->SetActive(true);
}

void VivoScript::open() {
    ADManager* ads = ADManager::Instance();
    if (!ads) return;
    // The callback may run after this object is gone; the Ref then reads empty and OnEntered is
    // skipped.
    engine::Ref<VivoScript> self = this;
    ads->enterVivoGameCenter([self] {
        if (self) self->OnEntered();
    });
}

void VivoScript::OnEntered() {
    engine::Log::Info(" == enter==");
    if (btn1) btn1->SetActive(false);
    if (btn2) btn2->SetActive(false);
    if (ADManager* ads = ADManager::Instance())
        ads->androidToast(Localization::LanguageManager::ShownText(kRewardToast));
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store the buttons stay hidden for now, but the next Start shows btn1 again.
    if (!store) return;
    store->SetInt(kDayKey, Today());
    std::string error;
    if (!store->Save(&error)) engine::Log::Error("VivoScript: the reward day is not saved: " + error);
}

}  // namespace ad
