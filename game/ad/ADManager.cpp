/*
 * Gates adverts between the game and the Android SDK through one surviving ADManager. Awake
 * settles market, channel and advert type, Start picks the interstitial spacing from that type,
 * and Update drives the pacing, the banner refresh and the one-shot timers. Requests leave as
 * static calls by name through CallSdk, and answers come back as messages to this component. A
 * rewarded video is parked by Wait before the SDK is asked, and the first outcome message takes it
 * out of the slot with TakeVideo.
 */
#include "game/ad/ADManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/ui/RectTransform.h"
#include "game/Localization/LanguageManager.h"
#include "game/ad/GameToast.h"
#include "game/native/AdManager.h"

// The interface reaches the bridge through its own indirection when the game has one.
#if __has_include("game/UI/Core/Adverts.h")
#include "game/UI/Core/Adverts.h"
#define TY_HAS_UI_ADVERTS 1
#endif

namespace ad {

namespace {

constexpr float kInsertDelay = 0.8f;  // s of game time between an interstitial request and the SDK call
constexpr float kLogoSeconds = 2.5f;

// Accepts a name or its number, matched exactly, so case counts: both "VIVO" and "2" give VIVO,
// while "vivo" gives nothing and ChannelSetting then keeps the build's channel.
std::optional<ADManager::Channel> ParseChannel(const std::string& text) {
    if (text == "OPPO" || text == "0") return ADManager::Channel::OPPO;
    if (text == "HUAWEI" || text == "1") return ADManager::Channel::HUAWEI;
    if (text == "VIVO" || text == "2") return ADManager::Channel::VIVO;
    if (text == "Honor" || text == "3") return ADManager::Channel::Honor;
    return std::nullopt;
}

void Say(const std::string& text) {
    engine::Log::Info(text);
}

}  // namespace

// The strings are the names under which scene data fills the fields and SDK messages reach the
// methods, so they have to stay in step with both, spelling included.
TY_REGISTER(ADManager) {
    using A = ADManager;
    type.Base<engine::Behaviour>();
    type.Field("calssl", &A::calssl);
    type.Field("playerClass", &A::playerClass);
    type.Field("hasMore", &A::hasMore);
    type.Field("isApplication", &A::isApplication);
    type.Field("actionType_open", &A::actionType_open);
    type.Field("Chan", &A::Chan);
    type.EnumNames<A::Channel>("Chan", {{"OPPO", A::Channel::OPPO},
                                        {"HUAWEI", A::Channel::HUAWEI},
                                        {"VIVO", A::Channel::VIVO},
                                        {"Honor", A::Channel::Honor}});
    type.Field("appid", &A::appid);
    type.Field("hasInsert_Seconds", &A::hasInsert_Seconds);
    type.Field("startAdtime", &A::startAdtime);
    type.Field("Locale_area", &A::Locale_area);
    type.EnumNames<A::gnhw>("Locale_area", {{"EN", A::gnhw::EN}, {"CN", A::gnhw::CN}, {"APP", A::gnhw::APP}});
    type.Field("insertTimeLimit", &A::insertTimeLimit);
    type.Field("bannertimejg", &A::bannertimejg);
    type.Field("inserttime", &A::inserttime);
    type.Method("onVideoComplete", &A::onVideoComplete);
    type.Method("onVideoFailed", &A::onVideoFailed);
    type.Method("onVideoClose", &A::onVideoClose);
    type.Method("onVideoShow", &A::onVideoShow);
    type.Method("onBannerClose", &A::onBannerClose);
    type.Method("onRetrurnBtnStr", &A::onRetrurnBtnStr);
    type.Method("enterVivoGameCenterSucccess", &A::enterVivoGameCenterSucccess);
    type.Method("lumoExitGame", &A::lumoExitGame);
}

int ADManager::InsertLimitForType(int type, int editorValue) {
    switch (type) {
        case 1:
            return 60;
        case 2:
            return 20;
        case 3:
            return 1;
        default:
            return editorValue;
    }
}

ADManager::gnhw ADManager::BuildMarket() {
    return Core::Data::MarketSetting::Build();
}

ADManager::gnhw ADManager::MarketSetting(gnhw buildValue) {
    return Core::Data::MarketSetting::Setting(buildValue);
}

ADManager::Channel ADManager::ChannelSetting(Channel buildValue) {
    engine::AndroidBridge* bridge = engine::AndroidBridge::Current();
    if (!bridge) return buildValue;
    std::optional<std::string> text = bridge->Setting("channel");
    if (!text) return buildValue;
    return ParseChannel(*text).value_or(buildValue);
}

void ADManager::Awake() {
    Say("===awake==");
    if (instance_ && instance_.Get() != this) {
        // A second copy: it goes, and asks the SDK nothing.
        doomed_ = true;
        // Start and Update may still be called on this copy before it is gone; doomed_ makes both
        // return at once.
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Locale_area = MarketSetting(Locale_area);
    Chan = ChannelSetting(Chan);
    // Both CN and APP count as domestic; EN alone is overseas.
    isGuoNei = Locale_area != gnhw::EN;
    // The language code reads the market through this, not through the bridge.
    Core::Data::MarketSetting::Publish(this, isGuoNei, playerClass);
    getGGType();
    // Comes after getGGType so that it overrides the reported type: overseas builds use type 3
    // even without a bridge, which gives them the 1 s spacing in Start.
    if (!isGuoNei) ggtype = 3;
    Say("==ggtype==" + std::to_string(ggtype));
    if (actionType_open) initSDK(appid, Chan, true);
    OfferToInterface();
}

void ADManager::OfferToInterface() {
#ifdef TY_HAS_UI_ADVERTS
    // The calls capture this component, so OnDestroy has to uninstall them.
    UI::Core::AdvertCalls calls;
    calls.showInsert = [this] { showInsert(); };
    calls.enterGame = [this] { enterGame(); };
    calls.gameOver = [this] { gameOver(); };
    calls.showVideo = [this](Callback success, Callback failure) {
        showVideo(std::move(success), std::move(failure));
    };
    calls.registerExit = [this](Callback onExit) { reigstExitCb(std::move(onExit)); };
    UI::Core::Adverts::Install(this, std::move(calls));
#endif
}

void ADManager::Start() {
    if (doomed_) return;
    Say("===Start==");
    // Awake has settled ggtype by now. Type 2 replaces a configured 60 with 20, while type 0 keeps
    // the 60.
    insertTimeLimit = InsertLimitForType(ggtype, insertTimeLimit);
    FindPlaceholders();
    ShowLogo();
    showBanner();
}

void ADManager::OnDestroy() {
    // A second copy being destroyed must leave the live instance and its installed interface calls
    // alone.
    if (instance_.Get() != this) return;
    instance_.Reset();
#ifdef TY_HAS_UI_ADVERTS
    UI::Core::Adverts::Uninstall(this);
#endif
}

void ADManager::FindPlaceholders() {
    engine::Transform* canvas = transform()->Find("Canvas_AD");
    if (!canvas) return;
    if (engine::Transform* logo = canvas->Find("Image")) logoimg_ = logo->gameObject();
    engine::Transform* banner = canvas->Find("ADTest/bannerTest");
    if (!banner) return;
    bannerTest_ = banner->gameObject();
    // The placeholder sits on the bottom edge, where the SDK puts the banner.
    if (auto* rect = banner->gameObject()->GetComponent<engine::RectTransform>()) {
        // A placeholder 100 high goes to y = 50, so with a centred pivot its lower edge is at 0.
        engine::Vector3 p = banner->position();
        banner->SetPosition({p.x, rect->rect().height / 2, p.z});
    }
}

void ADManager::ShowLogo() {
    engine::GameObject* logo = logoimg_.Get();
    if (!logo || isApplication) return;
    if (!isGuoNei) {
        logo->SetActive(false);
        return;
    }
    // Domestic builds show the start-up logo for a moment.
    logo->SetActive(true);
    // The logo can be destroyed within the 2.5 s, so the timer holds a Ref and tests it before
    // use.
    engine::Ref<engine::GameObject> ref = logo;
    engine::Invoke(this, kLogoSeconds, engine::TimeClock::Game, [ref] {
        if (ref) ref->SetActive(false);
    });
}

void ADManager::Update() {
    if (doomed_) return;
    // Unscaled time keeps the pacing and the timers running while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    if (insertTimeCount > 0) insertTimeCount -= dt;
    bjgcount += dt;
    if (bjgcount >= bannertimejg) {
        bjgcount = 0;
        showBanner();
    }
    if (!isGuoNei && hasInsert_Seconds) {
        insertcount += dt;
        // The periodic request obeys the same pacing as the others. The count restarts before the
        // request is made, so after a refusal the next try comes a full inserttime later.
        if (insertcount >= inserttime) {
            insertcount = 0;
            showInsert();
        }
    }
    RunTimeOuts(dt);
}

void ADManager::setTimeOut(Callback cb, float seconds) {
    if (!cb) return;
    timeouts_.push_back({++nextTimeOutId_, seconds, std::move(cb)});
}

void ADManager::RunTimeOuts(float dt) {
    // Timers added by a callback wait for the next frame.
    std::vector<uint64_t> ids;
    ids.reserve(timeouts_.size());
    for (const TimeOut& t : timeouts_) ids.push_back(t.id);
    // A callback may add timers and so reallocate the vector; the pass therefore walks a copy of
    // the ids and looks each timer up again instead of keeping iterators.
    for (uint64_t id : ids) {
        auto it =
            std::find_if(timeouts_.begin(), timeouts_.end(), [id](const TimeOut& t) { return t.id == id; });
        if (it == timeouts_.end()) continue;
        // With 0.05 s left and frames of 0.02 s, the timer goes to 0.03, 0.01 and -0.01 and fires
        // on the third frame.
        it->remaining -= dt;
        if (it->remaining > 0) continue;
        // Moved out and erased before the call, since the callback may change timeouts_ and
        // invalidate the iterator.
        Callback fn = std::move(it->fn);
        timeouts_.erase(it);
        Run(fn, "setTimeOut");
    }
}

void ADManager::Run(const Callback& fn, const char* what) {
    if (!fn) return;
    // A std::exception from a caller's callback is logged here, so that the steps after it, such
    // as the outcome toast or the remaining timers, still run.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ADManager: ") + what + " callback failed: " + e.what());
    }
}

bool ADManager::CallSdk(const std::string& method, engine::BridgeArgs args) {
    engine::AndroidBridge* bridge = engine::AndroidBridge::Current();
    if (!bridge) {
        Say("ADManager: no Android side for " + method);
        return false;
    }
    return bridge->CallStatic(calssl, method, std::move(args)).ok();
}

void ADManager::getGGType() {
    engine::AndroidBridge* bridge = engine::AndroidBridge::Current();
    if (!bridge) return;
    engine::BridgeObjectResult activity = bridge->GetStaticObject(playerClass, kActivityField);
    if (!activity.ok()) return;
    engine::BridgeIntResult type = bridge->CallObjectInt(activity.object, "getGGtype");
    // The activity handle is released before the result is checked, so a failed getGGtype call
    // does not leak it. On failure ggtype keeps its earlier value.
    bridge->ReleaseObject(activity.object);
    if (type.ok() && type.value) ggtype = *type.value;
}

// --- Interstitials and banner ---

bool ADManager::PassInsertPacing() {
    if (ggtype == 0) {
        Say("==ggtype == 0==");
        return false;
    }
    if (insertTimeCount > 0) {
        Say("==插屏间隔未到==" + std::to_string(insertTimeCount));
        return false;
    }
    // The spacing restarts when a request is accepted, whatever the SDK then does. With type 1, a
    // request at 0 s passes, one at 30 s is refused with about 30 s left, and one after 60 s
    // passes.
    insertTimeCount = static_cast<float>(insertTimeLimit);
    return true;
}

void ADManager::showInsert() {
    if (!PassInsertPacing()) return;
    Say("==showInsert==");
    engine::Invoke(this, kInsertDelay, engine::TimeClock::Game, [this] { CallSdk("showInsert"); });
}

void ADManager::showInsertId(const std::string& id) {
    if (!PassInsertPacing()) return;
    Say("==showInsertId==" + id);
    CallSdk("showInsertId", {id});
}

void ADManager::showInsertIdIndex(int id) {
    if (!PassInsertPacing()) return;
    Say("==showInsertIdIndex==" + std::to_string(id));
    CallSdk("showInsertIdIndex", {id});
}

void ADManager::showInsertCloseSize(int size) {
    if (!PassInsertPacing()) return;
    Say("==showInsert==");
    CallSdk("showInsertSzie", {size});
}

void ADManager::showFullScreenVideo() {
    if (ggtype == 0) {
        Say("==ggtype == 0==");
        return;
    }
    Say("====unit=====showFullScreenVideo");
    CallSdk("FullScreenVideo");
}

void ADManager::showBanner() {
    if (ggtype == 0) {
        Say("==ggtype=0=");
        return;
    }
    Say("==showBanner==");
    CallSdk("showBanner");
}

void ADManager::showBanner(Callback adc) {
    // onBannerClose runs this callback without clearing it, so it answers each close message until
    // this overload replaces it, also for banners requested by the periodic refresh in Update.
    baneradcallback_ = std::move(adc);
    showBanner();
}

void ADManager::hideBanner() {
    Say("====unit=====hideBanner");
    CallSdk("hideBanner");
}

void ADManager::onBannerClose() {
    Run(baneradcallback_, "onBannerClose");
}

// --- Rewarded videos ---

void ADManager::Toast(const char* const texts[2]) {
    androidToast(Localization::LanguageManager::ShownText(texts[0]));
}

void ADManager::showVideo(Callback action1, Callback falsecb) {
    // Stored first, because the two instant grants below go through onVideoComplete, which acts
    // only on a waiting video.
    Wait(PendingVideo{std::move(action1), std::move(falsecb), {}, 0, false});
    if (ggtype == 0) {
        onVideoComplete();
        return;
    }
    // A video banked with the ad service (a confirmed subscription or entrance) is spent first.
    if (native::AdManager::SpendFreeVideo()) {
        Say("==showVideo== free video");
        onVideoComplete();
        return;
    }
    Say("==showVideo==");
    CallSdk("showVideo");
}

void ADManager::showVideo(ADCallback* adc, int index) {
    Say("==showVideo==");
    Wait(PendingVideo{{}, {}, engine::Ref<ADCallback>(adc), index, false});
    if (ggtype == 0) {
        Say("==ggtype=0=");
        onVideoComplete();
        return;
    }
    CallSdk("showVideo");
}

void ADManager::Wait(PendingVideo video) {
    // A request still waiting is given up: its caller hears the failure now, and its outcome, if
    // the SDK ever sends one, finds nothing to run.
    std::optional<PendingVideo> old = std::move(video_);
    // The new request takes the slot before the old failure runs, so a callback that asks
    // videoPending() already sees the new one.
    video_ = std::move(video);
    if (!old) return;
    Say("==showVideo== replaces a video still waiting");
    // A request carries either a listener or callbacks, depending on the showVideo overload, so at
    // most one of these two lines has an effect.
    if (ADCallback* l = old->listener.Get()) l->onVideoFailed(old->index);
    Run(old->failure, "showVideo");
}

std::optional<ADManager::PendingVideo> ADManager::TakeVideo(const char* message) {
    if (!video_) {
        Say(std::string("==") + message + "== ignored: no video is waiting");
        return std::nullopt;
    }
    std::optional<PendingVideo> v = std::move(video_);
    // Moving from an optional leaves it engaged; without the reset videoPending() would stay true
    // and the next message would find an emptied request.
    video_.reset();
    return v;
}

void ADManager::onVideoComplete() {
    std::optional<PendingVideo> v = TakeVideo("onVideoComplete");
    if (!v) return;
    if (!engine::GameObject::Find("ADManager")) {
        // The bridge object is gone (the game is shutting down): nothing is granted.
        Say("ADManager");
        return;
    }
    Say("==onVideoComplete==");
    if (v->success) {
        Run(v->success, "onVideoComplete");
    } else if (ADCallback* l = v->listener.Get()) {
        l->onVideoComplete(v->index);
    }
    Toast(kRewardToast);
}

void ADManager::onVideoFailed() {
    std::optional<PendingVideo> v = TakeVideo("onVideoFailed");
    if (!v) return;
    Say("==onVideoFailed==");
    if (ADCallback* l = v->listener.Get()) l->onVideoFailed(v->index);
    Run(v->failure, "onVideoFailed");
    Toast(kNoAdToast);
}

// Closing counts as a failure for the caller. When a complete message has emptied the slot and it
// is still empty, the close that follows is ignored.
void ADManager::onVideoClose() {
    std::optional<PendingVideo> v = TakeVideo("onVideoClose");
    if (!v) return;
    Say("==onVideoClose==");
    if (ADCallback* l = v->listener.Get()) l->onVideoClose(v->index);
    Run(v->failure, "onVideoClose");
    Toast(kClosedToast);
}

void ADManager::onVideoShow() {
    // Only for a video still waiting, and once per video.
    if (!video_ || video_->shown) return;
    // Set before the listener runs, so a repeated show message for this video does nothing. The
    // video stays in the slot, since being shown is not an outcome.
    video_->shown = true;
    Say("==onVideoShow==");
    if (ADCallback* l = video_->listener.Get()) l->onVideoShow(video_->index);
    Toast(kShowToast);
}

void ADManager::androidToast(const std::string& str) {
    if (engine::AndroidBridge::Current()) {
        CallSdk("androidToast", {str});
        return;
    }
    GameToast(str, -1);
}

}  // namespace ad
