#pragma once
// IBridge over the engine's Android bridge: toasts and exit go to the host activity (read from the
// player class's static field "currentActivity"), level events to the analytics agent's static
// methods. Set-up errors (no bridge, no player class, no activity) are logged once, naming what is
// missing; calls that need the activity then log an error and do nothing.
#include <string>

#include "engine/platform/AndroidBridge.h"
#include "game/native/IBridge.h"

namespace native {

class BridgeAndroid : public IBridge {
public:
    static constexpr const char* kPlayerClass = "com.tumbleyard.game.GameActivity";
    static constexpr const char* kActivityField = "currentActivity";
    static constexpr const char* kUmengGameClass = "com.umeng.analytics.game.UMGameAgent";
    static constexpr const char* kNoActivity = "In BridgeAndroid, activity is null...........";

    explicit BridgeAndroid(std::string playerClass = kPlayerClass);
    ~BridgeAndroid() override;
    BridgeAndroid(const BridgeAndroid&) = delete;
    BridgeAndroid& operator=(const BridgeAndroid&) = delete;

    void toastShow(const std::string& a_Str, int a_IsLongTime) override;
    void exitGame() override;
    void startLevel(const std::string& a_Level) override;
    void finishLevel(const std::string& a_Level) override;
    void failLevel(const std::string& a_Level) override;

    bool hasActivity() const { return static_cast<bool>(activity); }

private:
    // The bridge the activity handle belongs to, while it is still the current one.
    engine::AndroidBridge* Bridge() const;
    void Level(const char* method, const std::string& level);

    engine::AndroidBridge* bridge = nullptr;
    engine::BridgeObject activity;
    std::string umengGameClass;
};

}  // namespace native
