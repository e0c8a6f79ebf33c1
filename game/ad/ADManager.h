#pragma once
// ADManager: the game's one gate to the advert and channel SDK on the Android side. It calls static
// methods of the SDK class `calssl` through the engine's Android bridge, and the SDK answers with
// messages to the scene object "ADManager" that carries this component (onVideoComplete, ...).
//
// It paces interstitials (one per `insertTimeLimit` seconds of real time, the first request passes),
// refreshes the banner every `bannertimejg` seconds, shows an interstitial every `inserttime` seconds
// overseas, runs rewarded videos and hands their outcome back to the caller, relays native advert
// descriptions, and offers the channel features (vivo game centre, rating, privacy policy, more
// games, age notice, exit).
//
//   if (auto* ads = ad::ADManager::Instance()) ads->showVideo([] { Unlock(); }, [] { ShowLocked(); });
//
// A rewarded video's callbacks run at most once: the first outcome the SDK reports (complete, failed
// or closed) runs them and clears them; a duplicate or late message does nothing. A new request
// replaces one still waiting, whose failure callback then runs at once. A video is granted at once,
// without the SDK, when the build has no adverts (`ggtype` 0) or a free video is banked with the ad
// service (native::AdManager).
//
// Callbacks may capture objects: guard them with an engine::Ref, the bridge cannot know their owner.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AndroidBridge.h"
#include "game/Core/Data/MarketSetting.h"
#include "game/ad/ADCallback.h"

namespace ad {

class ADManager : public engine::Behaviour {
    TY_TYPE(ADManager)
public:
    // The market the build is for.
    using gnhw = Core::Data::Market;
    // The store channel.
    enum class Channel { OPPO = 0, HUAWEI = 1, VIVO = 2, Honor = 3 };

    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;

    // The Android side's names for this app (configurable per build on the scene object).
    static constexpr const char* kHostClass = Core::Data::kHostClass;
    static constexpr const char* kActivityField = Core::Data::kActivityField;

    // The live instance (null when none exists). `_instance()` is the same, for callers that use that name.
    static ADManager* Instance() { return instance_.Get(); }
    static ADManager* _instance() { return instance_.Get(); }

    // Configuration, set on the scene object.
    std::string calssl = kHostClass;       // the SDK class whose static methods are called
    std::string playerClass = kHostClass;  // holds the static field with the current activity
    bool hasMore = false;
    bool isApplication = false;
    bool actionType_open = false;  // initialise the SDK on creation
    Channel Chan = Channel::OPPO;
    std::string appid;
    bool hasInsert_Seconds = true;
    int startAdtime = 0;
    gnhw Locale_area = gnhw::CN;
    int insertTimeLimit = 60;  // s; replaced on the first frame by the advert type's spacing
    float bannertimejg = 15;   // s between banner requests
    float inserttime = 60;     // s between overseas periodic interstitials

    // Run-time state.
    int ggtype = 0;  // advert type from the Android side: 0 none, 1..3; 3 overseas
    bool isGuoNei = false;
    float insertTimeCount = 0;  // s left before the next interstitial may show
    float bjgcount = 0;         // s since the last banner request
    float insertcount = 0;      // s since the last periodic interstitial

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Interstitial spacing for an advert type: 1 -> 60 s, 2 -> 20 s, 3 -> 1 s, else `editorValue`.
    static int InsertLimitForType(int type, int editorValue);
    // The market and channel this run is for: the platform's setting when it has one (the desktop
    // host plays a build of any market), else the build's.
    static gnhw MarketSetting(gnhw buildValue);
    static Channel ChannelSetting(Channel buildValue);
    // The market configured into this build (for code that runs without an ADManager).
    static gnhw BuildMarket();

    // --- Calls to the SDK ---
    void initSDK(const std::string& appId, Channel curchannel, bool isNewUrl);
    void getGGType();
    void enterGame();
    void gameOver();
    // Interstitials, paced.
    void showInsert();
    void showInsertId(const std::string& id);
    void showInsertIdIndex(int id);
    void showInsertCloseSize(int size);
    void showFullScreenVideo();  // not paced
    void showBanner();
    void showBanner(Callback adc);  // adc runs when the player closes the banner
    void hideBanner();
    // Rewarded videos.
    void showVideo(Callback action1, Callback falsecb);
    void showVideo(ADCallback* adc, int index);
    // Native adverts.
    void showNative(int x, int y, int size);
    void hideNative();
    void showNativeImage(TextCallback rcb);
    void showNativeImageId(TextCallback rcb, const std::string& id, const std::string& adstr,
                           const std::string& btnstr, int index);
    void nativeImageBtnClicked();
    // Channel features.
    void enterVivoGameCenter(Callback succcb);
    void onEvent(const std::string& str);
    void haoping();
    void sendAdAction(const std::string& adction);
    void showslts(int age, const std::string& content);
    void more();
    void yizc();
    void exitGame();
    // A system toast (an in-game toast where there is no Android side).
    void androidToast(const std::string& str);

    // A one-shot timer on real time, counted in this component's frame step. The same callback
    // may be added any number of times; each runs once.
    void setTimeOut(Callback cb, float seconds);
    void reigstExitCb(Callback cb);

    // --- Messages from the SDK ---
    void onVideoComplete();
    void onVideoFailed();
    void onVideoClose();
    void onVideoShow();
    void onBannerClose();
    void onRetrurnBtnStr(const std::string& str);
    void enterVivoGameCenterSucccess();
    void lumoExitGame();

    // A rewarded video is waiting for its outcome.
    bool videoPending() const { return video_.has_value(); }
    size_t pendingTimeOutCount() const { return timeouts_.size(); }

    // Toasts of the video outcomes: {Chinese, English}; shown through the language table, whose
    // rows for them hold the same two texts.
    static constexpr const char* kRewardToast[2] = {"成功获得奖励", "Reward for success"};
    static constexpr const char* kNoAdToast[2] = {"暂时无广告", "No advertising for the time being"};
    static constexpr const char* kClosedToast[2] = {"未观看完整视频无法获得奖励",
                                                    "No reward for not watching full video"};
    static constexpr const char* kShowToast[2] = {"观看完整视频可获得奖励",
                                                  "Watch the full video for a reward"};

private:
    struct PendingVideo {
        Callback success;
        Callback failure;
        engine::Ref<ADCallback> listener;
        int index = 0;
        bool shown = false;
    };
    struct TimeOut {
        uint64_t id = 0;
        float remaining = 0;
        Callback fn;
    };

    // Calls a static method of the SDK class; false without a bridge or when the call failed.
    bool CallSdk(const std::string& method, engine::BridgeArgs args = {});
    // The interstitial checks: adverts exist and the spacing has passed (then it restarts).
    bool PassInsertPacing();
    // Makes `video` the one waiting for an outcome.
    void Wait(PendingVideo video);
    // Takes the waiting video (empty when none waits, so a late message does nothing).
    std::optional<PendingVideo> TakeVideo(const char* message);
    void Toast(const char* const texts[2]);
    // Hands the interface its four advert calls (the HUD reaches the bridge through them).
    void OfferToInterface();
    void FindPlaceholders();
    void ShowLogo();
    void RunTimeOuts(float dt);
    static void Run(const Callback& fn, const char* what);

    std::optional<PendingVideo> video_;
    std::vector<TimeOut> timeouts_;
    uint64_t nextTimeOutId_ = 0;
    Callback baneradcallback_;
    TextCallback snircb_;
    Callback evgcsuccb_;
    Callback exitcb_;
    engine::Ref<engine::GameObject> logoimg_;
    engine::Ref<engine::GameObject> bannerTest_;
    bool doomed_ = false;  // a second copy, destroying itself

    static inline engine::Ref<ADManager> instance_;
};

}  // namespace ad
