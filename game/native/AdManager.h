#pragma once
// AdManager: the world scene's ad service. It banks "free" rewarded videos (granted by the
// subscription and entrance confirmations, kept under "FirstLoadAdCount"), which the advert bridge
// spends before it asks the SDK for a video; it forwards toasts, exit and level events to the native
// bridge; and it offers simulated adverts for scenes without an SDK. Vibrate is a no-op kept for
// the callers that would shake the phone.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/native/IBridge.h"

namespace native {

class AdManager : public engine::Behaviour {
    TY_TYPE(AdManager)
public:
    using Callback = std::function<void()>;
    static constexpr const char* kFreeCountKey = "FirstLoadAdCount";

    // The first AdManager of the run (a later copy stays but is not the instance).
    static AdManager* Instance() { return instance_.Get(); }
    // Spends one banked free video of the instance; false when there is none.
    static bool SpendFreeVideo();

    int adverStrategy = 3;
    std::string gameVersion = "0.0.0";
    std::string UMAppId;
    std::string UMChannel;
    std::string packageName;
    Callback succeedCallBack;
    Callback failCallBack;
    std::unique_ptr<IBridge> nativeBridge;
    int freeLoadAdCount = 0;

    void Awake() override;
    void OnDestroy() override;

    // Simulated adverts: an interstitial succeeds 1 s later (game time), a video 0.1 s later or at
    // once with a banked free video; a banner only keeps the callbacks.
    void ShowInsertAd(Callback succeed, Callback fail);
    void ShowBannerAd(Callback succeed, Callback fail);
    void ShowVideoAd(Callback succeed, Callback fail);
    void SimulateAdSuccess();

    // The free-video count; every change is saved at once.
    void AddFreeLoadAdCount(int count);
    void SubtractFreeLoadAdCount(int count);
    void LoadFreeLoadAdCount();

    // Forwarded to the native bridge when there is one.
    void ToastShow(const std::string& a_Str, int a_IsLongTime);
    void ExitGame();
    void startLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void failLevel(const std::string& level);
    void Vibrate(int length);

    // Entry points for an advert SDK's callbacks (and debug overlays), each with its JSON text.
    void onAdShow(const std::string& json);
    void onAdReady(const std::string& json);
    void onAdClick(const std::string& json);
    void onAdClose(const std::string& json);
    void onAdFailed(const std::string& json);
    void onVideoPlayComplete(const std::string& json);

private:
    void StoreCount();
    static void Run(Callback& fn);  // runs once and clears it

    static inline engine::Ref<AdManager> instance_;
};

}  // namespace native
