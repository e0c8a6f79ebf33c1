/*
 * Plays the Android side of the game on a desktop. Invoke hands a call to Dispatch, which picks a
 * role from the object or class name; Answer then finds the method in that role's table and
 * carries out its action. Outcomes such as the end of a video are not return values but messages,
 * which Send queues for the receiver object. The open panels, banner and toasts live in overlays_,
 * which calls from the game, player input and the clock in FrameUpdate all change.
 */
#include "engine/platform/DesktopHost.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// What a method of the Android side does on the desktop.
enum class Action {
    // The call is accepted and journaled but has no effect and returns no value.
    None,
    AdvertType,
    LanguageType,
    Toast,          // (String)
    ToastDuration,  // (String, int isLongTime)
    Exit,
    Video,
    Interstitial,
    Banner,
    HideBanner,
    NativeDescription,
    GameCentre,
    ClipboardSet,  // (String)
};

// One row of the tables below. Name, parameter types and return type together identify a method,
// so a row with the wrong return type is as good as absent.
struct HostMethod {
    const char* name;
    std::vector<BridgeType> params;
    BridgeType returns;
    Action action;
};

// With these a row such as {"toastShow", {S, I}, V, ...} reads as a method taking a String and an
// int and returning nothing.
constexpr BridgeType S = BridgeType::String;
constexpr BridgeType I = BridgeType::Int;
constexpr BridgeType Z = BridgeType::Bool;
constexpr BridgeType V = BridgeType::Void;

// The table is built on first use and lives until the program ends, so the pointers FindMethod
// returns into it stay valid.
const std::vector<HostMethod>& ActivityMethods() {
    static const std::vector<HostMethod> methods = {
        {"getGGtype", {}, I, Action::AdvertType},
        {"getLanguageType", {}, I, Action::LanguageType},
        {"toastShow", {S, I}, V, Action::ToastDuration},
        {"exitGame", {}, V, Action::Exit},
    };
    return methods;
}

// Static methods of the player class itself (which may double as the SDK class).
const std::vector<HostMethod>& PlayerMethods() {
    static const std::vector<HostMethod> methods = {
        {"setClipboardText", {S}, V, Action::ClipboardSet},
        {"readClipboardText", {}, V, Action::None},
    };
    return methods;
}

// Some names, getGGtype and exitGame among them, also stand in the activity's table. Each role is
// looked up in its own table, so a method the game calls on both sides needs a row in both.
const std::vector<HostMethod>& SdkMethods() {
    static const std::vector<HostMethod> methods = {
        {"initSDK", {S, I, Z}, V, Action::None},
        {"getGGtype", {}, I, Action::AdvertType},
        {"engterGame", {}, V, Action::None},
        {"overGame", {}, V, Action::None},
        {"showInsert", {}, V, Action::Interstitial},
        {"showInsertId", {S}, V, Action::Interstitial},
        {"showInsertIdIndex", {I}, V, Action::Interstitial},
        {"showInsertSzie", {I}, V, Action::Interstitial},
        {"FullScreenVideo", {}, V, Action::Interstitial},
        {"showBanner", {}, V, Action::Banner},
        {"hideBanner", {}, V, Action::HideBanner},
        {"showVideo", {}, V, Action::Video},
        {"showNative", {I, I, I}, V, Action::None},
        {"hideNative", {}, V, Action::None},
        {"showNativeImage_self", {}, V, Action::NativeDescription},
        {"showNativeImage_selfId", {S, S, S, I}, V, Action::NativeDescription},
        {"nativeImageBtnClicked_self", {}, V, Action::None},
        {"enterVivoGameCenter", {}, V, Action::GameCentre},
        {"onEvent", {S}, V, Action::None},
        {"haoping", {}, V, Action::None},
        {"sendAdAction", {S}, V, Action::None},
        {"slts", {I, S}, V, Action::None},
        {"more", {}, V, Action::None},
        {"yszc", {}, V, Action::None},
        {"exitGame", {}, V, Action::Exit},
        {"androidToast", {S}, V, Action::Toast},
    };
    return methods;
}

const std::vector<HostMethod>& AnalyticsMethods() {
    static const std::vector<HostMethod> methods = {
        {"startLevel", {S}, V, Action::None},
        {"finishLevel", {S}, V, Action::None},
        {"failLevel", {S}, V, Action::None},
    };
    return methods;
}

// Returns null unless name, return type, argument count and every argument type agree; nothing is
// converted. For example, toastShow called with a String alone finds no row. The count is compared
// first, so the loop can index args by the row's parameters.
const HostMethod* FindMethod(const std::vector<HostMethod>& table, const BridgeCall& call) {
    for (const HostMethod& m : table) {
        if (call.method != m.name || m.returns != call.returns || m.params.size() != call.args.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < m.params.size(); ++i) same = same && call.args[i].type() == m.params[i];
        if (same) return &m;
    }
    return nullptr;
}

// The one object handle this host gives out: ReadStaticObject returns it for the activity field,
// and Dispatch recognises calls on the activity by it.
constexpr BridgeObject kActivity{1};

}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config) : config_(std::move(config)) {
    // Reads config_ because the parameter has been moved from by now. The outcomes are copied into
    // a queue of their own, as ShowVideo uses them up while the configuration stays as it was
    // given.
    script_.assign(config_.videoOutcomes.begin(), config_.videoOutcomes.end());
    if (!config_.journalPath.empty()) {
        std::string error;
        if (!journal_.Open(config_.journalPath, &error))
            Log::Error("DesktopHost: " + error + "; the journal is kept in memory only");
    }
}

DesktopHost::~DesktopHost() = default;

// Without a Runtime the clock stands at 0, so deadlines computed from it do not come nearer.
double DesktopHost::Now() {
    return Runtime::TryCurrent() ? Time::unscaledTimeAsDouble() : 0.0;
}

// An empty description becomes nullopt, so a setting that is blank looks to the caller as if it
// were not set.
std::optional<std::string> DesktopHost::Setting(const std::string& key) const {
    std::string value = config_.Describe(key);
    if (value.empty()) return std::nullopt;
    return value;
}

void DesktopHost::ScriptVideo(VideoOutcome outcome) {
    script_.push_back(outcome);
}

void DesktopHost::Record(const char* kind, const std::string& target, const std::string& method,
                         const BridgeArgs& args, const BridgeValueResult& result) {
    JournalEntry e;
    e.time = Now();
    e.kind = kind;
    e.target = target;
    e.method = method;
    e.args = args;
    e.result = result.value;
    e.error = result.error;
    journal_.Add(std::move(e));
}

// The order of the tests matters. Calls on an object are settled before any class name is
// compared. The player branch also asks whether the method is in its table, because playerClass
// and sdkClass may be equal: setClipboardText then stops at the player's table, while showVideo
// goes on to the SDK's.
BridgeValueResult DesktopHost::Dispatch(const BridgeCall& call) {
    BridgeValueResult r;
    std::string target = call.className;
    if (call.object == kActivity) {
        target = config_.playerClass + "." + config_.activityField;
        r = Answer(Role::Activity, call);
    } else if (call.object) {
        r.error = call.Describe() + ": no such object";
    } else if (call.className == config_.playerClass && FindMethod(PlayerMethods(), call)) {
        r = Answer(Role::Player, call);
    } else if (call.className == config_.sdkClass) {
        r = Answer(Role::Sdk, call);
        // The player class may double as the SDK class; otherwise its only statics are the clipboard's.
    } else if (call.className == config_.analyticsClass) {
        r = Answer(Role::Analytics, call);
    } else {
        r.error = "java.lang.ClassNotFoundException: " + call.className;
    }
    // Reached on every branch, so failed calls are journaled too, with their error.
    Record(call.object ? "object" : "static", target, call.method, call.args, r);
    return r;
}

// Dispatch can record a call only once its result is known, which is after Answer has sent its
// messages. While inCall_ is set Send therefore parks their entries in heldMessages_; otherwise
// onVideoFailed would stand in the journal ahead of the showVideo that caused it.
BridgeValueResult DesktopHost::Invoke(const BridgeCall& call) {
    // Messages the call sends are journaled after the call itself.
    inCall_ = true;
    BridgeValueResult r = Dispatch(call);
    inCall_ = false;
    for (JournalEntry& e : heldMessages_) journal_.Add(std::move(e));
    heldMessages_.clear();
    return r;
}

// Looks the call up in the role's table and performs the action of the row found. Actions that
// yield a value set r.value; the others return r as it was constructed, which is the answer of a
// void method.
BridgeValueResult DesktopHost::Answer(Role role, const BridgeCall& call) {
    const std::vector<HostMethod>& table = role == Role::Activity ? ActivityMethods()
                                           : role == Role::Player ? PlayerMethods()
                                           : role == Role::Sdk    ? SdkMethods()
                                                                  : AnalyticsMethods();
    BridgeValueResult r;
    const HostMethod* m = FindMethod(table, call);
    if (!m) {
        // Worded as a device reports a missing method.
        r.error =
            "java.lang.NoSuchMethodError: " + call.Describe() + BridgeSignature(call.args, call.returns);
        return r;
    }
    switch (m->action) {
        case Action::None:
            break;
        case Action::AdvertType:
            if (config_.advertTypeFails)
                r.error = call.Describe() + ": java.lang.RuntimeException: the advert type is not available";
            else
                r.value = BridgeValue(config_.advertType);
            break;
        case Action::LanguageType:
            r.value = BridgeValue(config_.languageType);
            break;
        case Action::Toast:
            // FindMethod has already matched the number and types of the arguments, so they are
            // read here without further tests.
            Toast(call.args[0].AsString(), false);
            break;
        case Action::ToastDuration:
            Toast(call.args[0].AsString(), call.args[1].AsInt() != 0);
            break;
        case Action::Exit:
            Exit();
            break;
        case Action::Video:
            ShowVideo();
            break;
        case Action::Interstitial:
            overlays_.OpenInterstitial(Now() + config_.interstitialSeconds);
            break;
        case Action::Banner:
            // The overlay is given a point in time, not a duration: with bannerSeconds 30 at time
            // 12 it gets 42. A setting of 0 or less passes 0 in place of a deadline.
            overlays_.ShowBanner(config_.bannerSeconds > 0 ? Now() + config_.bannerSeconds : 0);
            ReportBanner();
            break;
        case Action::HideBanner:
            overlays_.HideBanner();
            // Unlike the banner's own close button, a hideBanner from the game sends no
            // onBannerClose.
            ReportBanner();
            break;
        case Action::NativeDescription:
            Send(kNativeDescription, config_.nativeDescription);
            break;
        case Action::GameCentre:
            if (config_.gameCentreSucceeds) Send(kGameCentreSuccess);
            break;
        case Action::ClipboardSet:
            clipboard_ = call.args[0].AsString();
            break;
    }
    return r;
}

// The clipboard's text is the only static field with a value here. Asking for it as another type
// fails like an unknown field, and the error tells a known class from an unknown one. Both
// outcomes are journaled.
BridgeValueResult DesktopHost::ReadStaticField(const std::string& className, const std::string& field,
                                               BridgeType type) {
    BridgeValueResult r;
    if (className == config_.playerClass && field == kClipboardField && type == BridgeType::String) {
        r.value = BridgeValue(clipboard_);
        Record("field", className, field, {}, r);
        return r;
    }
    bool known = className == config_.playerClass || className == config_.sdkClass ||
                 className == config_.analyticsClass;
    r.error = known ? "java.lang.NoSuchFieldError: " + className + "." + field
                    : "java.lang.ClassNotFoundException: " + className;
    Record("field", className, field, {}, r);
    return r;
}

BridgeObjectResult DesktopHost::ReadStaticObject(const std::string& className, const std::string& field) {
    BridgeObjectResult r;
    // Record takes a value result, not an object result, so the journal gets this stand-alone copy
    // with the handle written out as text.
    BridgeValueResult logged;
    if (className == config_.playerClass && field == config_.activityField) {
        r.object = kActivity;
        logged.value = BridgeValue("object#1");
    } else if (className == config_.playerClass || className == config_.sdkClass ||
               className == config_.analyticsClass) {
        r.error = "java.lang.NoSuchFieldError: " + className + "." + field;
    } else {
        r.error = "java.lang.ClassNotFoundException: " + className;
    }
    logged.error = r.error;
    Record("field", className, field, {}, logged);
    return r;
}

// The test for an open video comes before the script is touched, so a refused request uses up no
// outcome. With Complete and Fail scripted, a second showVideo during the first is answered
// onVideoFailed, and the scripted Fail waits for the next video that can open.
void DesktopHost::ShowVideo() {
    if (overlays_.videoOpen()) {
        // One video at a time: the second request is answered at once, the first keeps its panel.
        Send(kVideoFailed);
        return;
    }
    // Stays empty when the script has run out; the panel then waits for a click, a key or a call
    // to ResolveVideo.
    std::optional<VideoOutcome> scripted;
    if (!script_.empty()) {
        scripted = script_.front();
        script_.pop_front();
    }
    // The outcome has already left the queue, so the next showVideo moves on to the one after it.
    // An empty scripted does not compare equal and passes.
    if (scripted == VideoOutcome::Never) return;
    overlays_.OpenVideo(scripted, Now() + config_.videoDelay);
    // Sent before the line below can answer the video, so that with no delay the receiver still
    // gets onVideoShow ahead of onVideoComplete or onVideoClose. A scripted failure is never
    // announced as shown.
    if (config_.videoSendsShow && scripted != VideoOutcome::Fail) Send(kVideoShow);
    // With a positive delay the answer comes from FrameUpdate instead, once the overlay reports it
    // due.
    if (scripted && config_.videoDelay <= 0) ResolveVideo(*scripted);
}

// CloseVideo decides who answers: the message goes out only if it closed a video, so a click that
// follows a scripted answer sends nothing more. Never is turned away first and leaves an open
// video as it is.
bool DesktopHost::ResolveVideo(VideoOutcome outcome) {
    if (outcome == VideoOutcome::Never || !overlays_.CloseVideo()) return false;
    switch (outcome) {
        case VideoOutcome::Complete:
            Send(kVideoComplete);
            break;
        case VideoOutcome::Fail:
            Send(kVideoFailed);
            break;
        case VideoOutcome::Close:
            Send(kVideoClose);
            break;
        case VideoOutcome::Never:
            break;
    }
    return true;
}

// The entry may be held back for the journal's order, but the message itself is queued at once in
// either case.
void DesktopHost::Send(const char* method, const std::string& argument) {
    JournalEntry e;
    e.time = Now();
    e.kind = "message";
    e.target = config_.receiver;
    e.method = method;
    e.args = {BridgeValue(argument)};
    if (inCall_)
        heldMessages_.push_back(std::move(e));
    else
        journal_.Add(std::move(e));
    QueueMessage(config_.receiver, method, argument);
}

void DesktopHost::Toast(const std::string& text, bool longDuration) {
    overlays_.AddToast(text, longDuration, Now());
    Log::Info("[toast] " + text);
}

// The flag is set even when there is no Runtime to ask, so exitRequested() reports the call all
// the same.
void DesktopHost::Exit() {
    exitRequested_ = true;
    Log::Info("DesktopHost: exitGame");
    if (Runtime* rt = Runtime::TryCurrent()) rt->quitRequested = true;
}

// The result tells ReadInput whether to consume the pointer. A hit on a button counts as taken
// whatever its action then did; only a press outside all buttons needs the further test.
bool DesktopHost::Click(Vector2 pixel) {
    switch (overlays_.HitTest(pixel, Screen::width(), Screen::height())) {
        case OverlayButton::None:
            // A modal panel swallows clicks, and so does the banner's bar beside its close button:
            // on a phone the advert's own view takes the touch and the game never sees it.
            return overlays_.modalOpen() || overlays_.Covers(pixel, Screen::width(), Screen::height());
        case OverlayButton::VideoComplete:
            ResolveVideo(VideoOutcome::Complete);
            break;
        case OverlayButton::VideoFail:
            ResolveVideo(VideoOutcome::Fail);
            break;
        case OverlayButton::VideoClose:
            ResolveVideo(VideoOutcome::Close);
            break;
        case OverlayButton::InterstitialClose:
            overlays_.CloseInterstitial();
            break;
        case OverlayButton::BannerClose:
            if (overlays_.HideBanner()) Send(kBannerClose);
            ReportBanner();
            break;
    }
    return true;
}

// Enter and Space count as taken only if they answered a video; with none open they are left for
// the game. Escape and Back are taken in every case, as PressBack has something to do each time.
bool DesktopHost::PressKey(Key key) {
    switch (key) {
        case Key::Escape:
        case Key::Back:
            PressBack();
            return true;
        case Key::Enter:
            return ResolveVideo(VideoOutcome::Complete);
        case Key::Space:
            return ResolveVideo(VideoOutcome::Fail);
        default:
            return false;
    }
}

// One press undoes one thing: an open video first, then an interstitial, and only with neither
// open does the exit message go to the game.
void DesktopHost::PressBack() {
    if (ResolveVideo(VideoOutcome::Close)) return;
    if (overlays_.CloseInterstitial()) return;
    Send(kExit);
}

void DesktopHost::FrameUpdate() {
    // Advance hands back a scripted outcome whose time has come; ResolveVideo then closes the
    // panel and sends the message, just as for a click.
    if (std::optional<VideoOutcome> due = overlays_.Advance(Now())) ResolveVideo(*due);
    ReportBanner();  // a timed banner may have gone, the screen may have changed size
}

// Repeated from FrameUpdate as well as after each change, so the game's figure follows the banner
// and the screen. Heights are rounded to whole pixels: 107.6 is reported as 108.
void DesktopHost::ReportBanner() {
    ReportBannerHeight(overlays_.bannerShown() ? static_cast<int>(std::lround(
                                                     DesktopHostOverlays::BannerHeight(Screen::height())))
                                               : 0);
}

void DesktopHost::ReadInput() {
    if (!config_.readInput) return;
    // Keys are handled before pointers and in this order. If Escape and Enter go down in the same
    // frame during a video, Escape closes it, and Enter then finds none open and stays with the
    // game.
    for (Key key : {Key::Escape, Key::Enter, Key::Space})
        // A key that answered a video is the overlay's; the back key stays the game's to read too.
        if (Input::GetKeyDown(key) && PressKey(key) && key != Key::Escape) Input::ConsumeKeyDown(key);
    // Every press, the mouse's or a finger's: what an overlay takes is that pointer's until it lifts.
    for (const PointerEvent& e : Input::FrameEvents())
        if (e.phase == PointerPhase::Down && Click(e.position)) Input::ConsumePointer(e.id);
}

}  // namespace engine
