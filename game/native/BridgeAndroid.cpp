/*
 * Looks up the host activity once, at construction, and keeps its handle for toasts and exit,
 * while level events go to static methods and need no activity. Each call first asks Bridge()
 * whether the bridge found at construction is still the current one, and does nothing on it
 * otherwise.
 */
#include "game/native/BridgeAndroid.h"

#include "engine/core/Log.h"

namespace native {

BridgeAndroid::BridgeAndroid(std::string playerClass) {
    bridge = engine::AndroidBridge::Current();
    if (!bridge) {
        engine::Log::Error("In BridgeAndroid, there is no Android bridge");
        return;
    }
    // Set before the activity lookup, so level events still go out when no activity is found.
    // Without a bridge it stays empty.
    umengGameClass = kUmengGameClass;
    engine::BridgeObjectResult found = bridge->GetStaticObject(playerClass, kActivityField);
    if (!found.ok()) {
        // The error says whether the class or its static object is missing.
        engine::Log::Error("In BridgeAndroid, cannot get " + playerClass + "." + kActivityField + ": " +
                           found.error);
        return;
    }
    activity = found.object;
}

BridgeAndroid::~BridgeAndroid() {
    // The handle is given back only to the bridge it came from; if that one has been replaced, no
    // release is attempted.
    if (engine::AndroidBridge* b = Bridge(); b && activity) b->ReleaseObject(activity);
}

engine::AndroidBridge* BridgeAndroid::Bridge() const {
    engine::AndroidBridge* current = engine::AndroidBridge::Current();
    return current == bridge ? current : nullptr;
}

void BridgeAndroid::toastShow(const std::string& a_Str, int a_IsLongTime) {
    engine::AndroidBridge* b = Bridge();
    if (!b || !activity) {
        engine::Log::Error(kNoActivity);
        return;
    }
    b->CallObject(activity, "toastShow", {a_Str, a_IsLongTime});
}

void BridgeAndroid::exitGame() {
    engine::AndroidBridge* b = Bridge();
    if (!b || !activity) {
        engine::Log::Error(kNoActivity);
        return;
    }
    b->CallObject(activity, "exitGame");
}

void BridgeAndroid::Level(const char* method, const std::string& level) {
    engine::AndroidBridge* b = Bridge();
    // Unlike toasts and exit, a level event that cannot be sent is dropped without a log line.
    if (!b || umengGameClass.empty()) return;
    b->CallStatic(umengGameClass, method, {level});
}

void BridgeAndroid::startLevel(const std::string& a_Level) {
    Level("startLevel", a_Level);
}

void BridgeAndroid::finishLevel(const std::string& a_Level) {
    Level("finishLevel", a_Level);
}

void BridgeAndroid::failLevel(const std::string& a_Level) {
    Level("failLevel", a_Level);
}

}  // namespace native
