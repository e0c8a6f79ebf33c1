#pragma once
// DesktopHost: the Android side of the application, played on Linux. It is an AndroidBridge whose
// backend answers the calls the game makes on a phone, with the same class, method and message
// names, and talks back through the same inbound queue and name dispatch as on a device.
//
//   host activity (static field `activityField` of `playerClass`):
//       getGGtype()I          -> the advert type setting (or a failure with advertType "fail")
//       getLanguageType()I    -> the languageType setting
//       toastShow(String,I)   -> a system toast (second argument non-zero: long)
//       exitGame()            -> asks the Runtime to quit
//   advert SDK (`sdkClass`, static): initSDK(String,I,Z), getGGtype()I, engterGame, overGame,
//       showInsert, showInsertId(String), showInsertIdIndex(I), showInsertSzie(I), FullScreenVideo
//       (interstitial overlay); showBanner / hideBanner (banner overlay; its close button sends
//       onBannerClose); showVideo (rewarded-video overlay, below); showNative(I,I,I), hideNative;
//       showNativeImage_self, showNativeImage_selfId(String,String,String,I) (reply onRetrurnBtnStr
//       with the nativeDescription setting); nativeImageBtnClicked_self; enterVivoGameCenter (reply
//       enterVivoGameCenterSucccess when gameCentreSucceeds); onEvent(String), haoping,
//       sendAdAction(String), slts(I,String), more, yszc; exitGame; androidToast(String) (toast).
//   analytics agent (`analyticsClass`, static): startLevel, finishLevel, failLevel (String).
//   player class (static): setClipboardText(String), readClipboardText(), and the String field
//       clipboardText: a clipboard of the host's own (BridgeClipboard's calls).
// Anything else fails as it would on a device: unknown class, or no method with that signature.
//
// Rewarded video: each showVideo opens the overlay [Complete] [Fail] [Close] and is answered by
// exactly one of onVideoComplete, onVideoFailed or onVideoClose to the receiver object, on the first
// of: a click on a button, a key (Enter = complete, Space = fail, Esc = close), ResolveVideo(), or
// the next scripted outcome (settings videoOutcomes / ScriptVideo, after videoDelay seconds). A
// later click or answer does nothing. A showVideo while a video is open is answered onVideoFailed.
// A scripted "never" opens nothing and sends nothing (a side that breaks its promise).
//
// The banner's height is reported to the game (AndroidBridge::bannerHeight) as it shows and goes.
//
// Esc is the phone's back key: it closes an open video (onVideoClose) or interstitial, and otherwise
// sends lumoExitGame to the receiver.
//
// Each frame (AndroidBridge::FrameUpdate, from the delivery subsystem) the host advances its
// overlays on the real-time clock of the Runtime; with readInput it reads the mouse and keys as
// soon as a frame's input is in (AndroidBridge::ReadInput), so a click an overlay takes is consumed
// before the UI and the world look at it.
// Every call and every message sent is journaled (DesktopHostJournal). Drawing is separate:
// DesktopHostDrawer draws overlays() over the game.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopHostConfig.h"
#include "engine/platform/DesktopHostJournal.h"
#include "engine/platform/DesktopHostOverlays.h"
#include "engine/platform/Input.h"

namespace engine {

class DesktopHost : public AndroidBridge {
public:
    // Messages of the Android side, by name.
    static constexpr const char* kVideoComplete = "onVideoComplete";
    static constexpr const char* kVideoFailed = "onVideoFailed";
    static constexpr const char* kVideoClose = "onVideoClose";
    static constexpr const char* kVideoShow = "onVideoShow";
    static constexpr const char* kBannerClose = "onBannerClose";
    static constexpr const char* kNativeDescription = "onRetrurnBtnStr";
    static constexpr const char* kGameCentreSuccess = "enterVivoGameCenterSucccess";
    static constexpr const char* kExit = "lumoExitGame";
    static constexpr const char* kClipboardField = "clipboardText";

    explicit DesktopHost(DesktopHostConfig config = {});
    ~DesktopHost() override;

    const DesktopHostConfig& config() const { return config_; }
    std::optional<std::string> Setting(const std::string& key) const override;

    // Appends a scripted outcome for a later showVideo.
    void ScriptVideo(VideoOutcome outcome);
    // Answers the open video. False when none is open (a late or duplicate answer).
    bool ResolveVideo(VideoOutcome outcome);

    // Player input, as the host reads it each frame with readInput (pixels, origin bottom-left).
    // True when an overlay took it.
    bool Click(Vector2 pixel);
    bool PressKey(Key key);
    // The phone's back key.
    void PressBack();

    const DesktopHostOverlays& overlays() const { return overlays_; }
    DesktopHostJournal& journal() { return journal_; }
    const DesktopHostJournal& journal() const { return journal_; }
    // exitGame was called (the Runtime was asked to quit as well).
    bool exitRequested() const { return exitRequested_; }
    // What setClipboardText last put on the host's clipboard.
    const std::string& clipboardText() const { return clipboard_; }

    void FrameUpdate() override;
    // With readInput: the overlays take their clicks and the host its keys, before the UI and the
    // world see them.
    void ReadInput() override;

protected:
    BridgeValueResult Invoke(const BridgeCall& call) override;
    BridgeValueResult ReadStaticField(const std::string& className, const std::string& field,
                                      BridgeType type) override;
    BridgeObjectResult ReadStaticObject(const std::string& className, const std::string& field) override;

private:
    enum class Role { Activity, Player, Sdk, Analytics };
    BridgeValueResult Dispatch(const BridgeCall& call);
    BridgeValueResult Answer(Role role, const BridgeCall& call);
    void ShowVideo();
    void Send(const char* method, const std::string& argument = {});
    void Toast(const std::string& text, bool longDuration);
    // Tells the game how tall the banner on show is (0 without one).
    void ReportBanner();
    void Exit();
    void Record(const char* kind, const std::string& target, const std::string& method,
                const BridgeArgs& args, const BridgeValueResult& result);
    static double Now();

    DesktopHostConfig config_;
    DesktopHostOverlays overlays_;
    DesktopHostJournal journal_;
    std::deque<VideoOutcome> script_;
    bool exitRequested_ = false;
    bool inCall_ = false;
    std::string clipboard_;
    std::vector<JournalEntry> heldMessages_;
};

}  // namespace engine
