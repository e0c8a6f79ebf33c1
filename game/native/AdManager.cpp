/*
 * Keeps a saved count of free videos, plays out simulated adverts and passes toasts, exit and
 * level events to a native bridge. Advert requests park their callbacks in one shared pair of
 * slots; a timer or an SDK entry point later empties a slot and runs what it held, so a newer
 * request replaces callbacks still waiting. Awake comes first, since it creates the bridge and
 * loads the count.
 */
#include "game/native/AdManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/storage/SettingsStore.h"
#include "game/native/BridgeAndroid.h"

namespace native {

TY_REGISTER(AdManager) {
    type.Base<engine::Behaviour>();
    type.Field("UMAppId", &AdManager::UMAppId);
    type.Field("UMChannel", &AdManager::UMChannel);
    type.Field("packageName", &AdManager::packageName);
    type.Method("onAdShow", &AdManager::onAdShow);
    type.Method("onAdReady", &AdManager::onAdReady);
    type.Method("onAdClick", &AdManager::onAdClick);
    type.Method("onAdClose", &AdManager::onAdClose);
    type.Method("onAdFailed", &AdManager::onAdFailed);
    type.Method("onVideoPlayComplete", &AdManager::onVideoPlayComplete);
}

bool AdManager::SpendFreeVideo() {
    AdManager* m = Instance();
    // With 2 banked this saves 1 and returns true; with 0 it returns false and writes nothing.
    if (!m || m->freeLoadAdCount <= 0) return false;
    m->SubtractFreeLoadAdCount(1);
    return true;
}

void AdManager::Awake() {
    // A later copy still gets its own bridge and its own count, but SpendFreeVideo reaches only
    // the instance.
    if (!instance_) instance_ = this;
    nativeBridge = std::make_unique<BridgeAndroid>();
    adverStrategy = 3;
    gameVersion = "0.0.0";
    LoadFreeLoadAdCount();
}

void AdManager::OnDestroy() {
    // Destroying a later copy must not clear the reference to the first one.
    if (instance_.Get() == this) instance_.Reset();
    nativeBridge.reset();
}

void AdManager::Run(Callback& fn) {
    // The slot is emptied before the call, so a callback that requests another advert can park new
    // callbacks there without losing them afterwards. A moved-from std::function has no guaranteed
    // state, hence the explicit nullptr.
    Callback once = std::move(fn);
    fn = nullptr;
    if (!once) return;
    try {
        once();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AdManager: callback failed: ") + e.what());
    }
}

void AdManager::ShowInsertAd(Callback succeed, Callback fail) {
    succeedCallBack = std::move(succeed);
    failCallBack = std::move(fail);
    engine::Log::Info("观看插屏广告");
    // If onVideoPlayComplete has emptied the slot by then, the timer finds nothing to run.
    engine::Invoke(this, 1.0f, engine::TimeClock::Game, [this] { SimulateAdSuccess(); });
}

void AdManager::ShowBannerAd(Callback succeed, Callback fail) {
    succeedCallBack = std::move(succeed);
    failCallBack = std::move(fail);
}

void AdManager::ShowVideoAd(Callback succeed, Callback fail) {
    // The free path saves the lower count before the callback runs and leaves the shared slots
    // alone, so a request still waiting keeps its callbacks.
    if (freeLoadAdCount > 0) {
        SubtractFreeLoadAdCount(1);
        Run(succeed);
        return;
    }
    succeedCallBack = std::move(succeed);
    failCallBack = std::move(fail);
    engine::Log::Info("观看激励视频广告！！");
    engine::Invoke(this, 0.1f, engine::TimeClock::Game, [this] { SimulateAdSuccess(); });
}

void AdManager::SimulateAdSuccess() {
    Run(succeedCallBack);
}

void AdManager::AddFreeLoadAdCount(int count) {
    freeLoadAdCount += count;
    StoreCount();
}

void AdManager::SubtractFreeLoadAdCount(int count) {
    // Never goes below zero: 1 less 3 gives 0.
    freeLoadAdCount = std::max(0, freeLoadAdCount - count);
    StoreCount();
}

void AdManager::LoadFreeLoadAdCount() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // A negative saved value is read as 0.
    freeLoadAdCount = store ? std::max(0, store->GetInt(kFreeCountKey, 0)) : 0;
}

void AdManager::StoreCount() {
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store the new count lasts only as long as this object.
    if (!store) return;
    store->SetInt(kFreeCountKey, freeLoadAdCount);
    std::string error;
    if (!store->Save(&error)) engine::Log::Error("AdManager: the free videos are not saved: " + error);
}

void AdManager::ToastShow(const std::string& a_Str, int a_IsLongTime) {
    if (nativeBridge) nativeBridge->toastShow(a_Str, a_IsLongTime);
}

void AdManager::ExitGame() {
    if (nativeBridge) nativeBridge->exitGame();
}

void AdManager::startLevel(const std::string& level) {
    if (nativeBridge) nativeBridge->startLevel(level);
}

void AdManager::finishLevel(const std::string& level) {
    if (nativeBridge) nativeBridge->finishLevel(level);
}

void AdManager::failLevel(const std::string& level) {
    if (nativeBridge) nativeBridge->failLevel(level);
}

void AdManager::Vibrate(int /*length*/) {}

void AdManager::onAdShow(const std::string& json) {
    engine::Log::Info(json);
}

void AdManager::onAdReady(const std::string& json) {
    engine::Log::Info(json);
}

void AdManager::onAdClick(const std::string& json) {
    engine::Log::Info(json);
}

void AdManager::onAdClose(const std::string& json) {
    engine::Log::Info(json);
}

void AdManager::onAdFailed(const std::string& /*json*/) {
    Run(failCallBack);
}

void AdManager::onVideoPlayComplete(const std::string& json) {
    Run(succeedCallBack);
    engine::Log::Info(json);
}

}  // namespace native
