#pragma once
// Settings of the desktop host (the stand-in for the Android side on Linux). Defaults here, then
// overrides from a JSON file and from command-line values, in that order. Every key:
//
//   advertType          0..3, or "fail" (the activity's getGGtype throws)          default 1
//   market              "CN", "EN" or "APP"                                        default "CN"
//   channel             "OPPO", "HUAWEI", "VIVO", "Honor" (or 0..3)               default "OPPO"
//   languageType        int answered by getLanguageType                           default 1
//   journal             path of the call journal (JSON lines); "" keeps it in memory only
//   videoOutcomes       scripted outcomes, one per showVideo: list of "complete", "fail", "close",
//                       "never" (JSON array, or a comma-separated text); empty = the player clicks
//   videoDelay          seconds (real time) before a scripted outcome is sent       default 0
//   videoSendsShow      send onVideoShow when a video opens                        default false
//   interstitialSeconds how long an interstitial stays up                          default 1
//   bannerSeconds       how long a banner stays up (0 = until hidden or closed)    default 0
//   nativeDescription   text of onRetrurnBtnStr after a native advert request      default ""
//   gameCentreSucceeds  enterVivoGameCenter answers enterVivoGameCenterSucccess    default true
//   readInput           the host reads mouse and keys itself each frame            default true
//   playerClass, activityField, sdkClass, analyticsClass, receiver: the Android-side names (below)
//
// Command line: `--host-config FILE` and `--host KEY=VALUE` (also `--host-config=FILE`,
// `--host=KEY=VALUE`); other arguments are left alone. A value is read as JSON when it parses
// (2, true, ["close"]) and as text otherwise (EN, complete,fail).
//
// A bad file or value is an error naming the source, the key and what is wrong, and leaves the
// settings as they were.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class VideoOutcome { Complete, Fail, Close, Never };

const char* VideoOutcomeName(VideoOutcome outcome);

struct DesktopHostConfig {
    // The Android side of this app, as the game names it.
    std::string playerClass = "com.tumbleyard.game.GameActivity";  // holds the static activity field
    std::string activityField = "currentActivity";
    std::string sdkClass = "com.tumbleyard.game.GameActivity";  // the advert and channel SDK's statics
    std::string analyticsClass = "com.umeng.analytics.game.UMGameAgent";
    std::string receiver = "ADManager";  // scene object that gets the SDK's messages

    int advertType = 1;
    bool advertTypeFails = false;
    std::string market = "CN";
    std::string channel = "OPPO";
    int languageType = 1;
    std::string journalPath;
    std::vector<VideoOutcome> videoOutcomes;
    float videoDelay = 0;
    bool videoSendsShow = false;
    float interstitialSeconds = 1;
    float bannerSeconds = 0;
    std::string nativeDescription;
    bool gameCentreSucceeds = true;
    bool readInput = true;

    // Overrides from JSON text (an object of the keys above); `source` names it in errors.
    bool ApplyJsonText(std::string_view text, std::string_view source, std::string* error = nullptr);
    bool ApplyJsonFile(const std::string& path, std::string* error = nullptr);
    // One "KEY=VALUE" override.
    bool ApplySetting(const std::string& keyValue, std::string* error = nullptr);
    // `--host-config FILE` and `--host KEY=VALUE` from a command line (argv[0] is skipped).
    bool ApplyCommandLine(int argc, const char* const* argv, std::string* error = nullptr);

    // The value of a key as text ("2", "EN", "fail"), empty for unknown keys.
    std::string Describe(const std::string& key) const;
};

}  // namespace engine
