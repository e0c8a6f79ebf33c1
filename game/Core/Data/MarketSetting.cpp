/*
 * Settles the market from three sources in order: the answer published by a living owner, then the
 * platform setting, then the build's value. Each query looks again, so answers can change during a
 * run.
 */
#include "game/Core/Data/MarketSetting.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/AndroidBridge.h"

// The market a build is made for, when nothing on the scene says otherwise: "CN", "EN" or "APP".
#ifndef TY_BUILD_MARKET
#define TY_BUILD_MARKET "CN"
#endif

namespace Core::Data {

namespace {

struct Published {
    // Empties when the owner is destroyed, which withdraws the whole answer without a further
    // call.
    engine::Ref<engine::Object> owner;
    bool domestic = false;
    std::string playerClass;
};

Published& Live() {
    static Published live;
    return live;
}

}  // namespace

std::optional<Market> MarketSetting::Parse(const std::string& text) {
    // The digits are the enum's numbers. Matching is exact, so "en" gives nothing.
    if (text == "EN" || text == "0") return Market::EN;
    if (text == "CN" || text == "1") return Market::CN;
    if (text == "APP" || text == "2") return Market::APP;
    return std::nullopt;
}

Market MarketSetting::Build() {
    // An unrecognised build value counts as CN.
    return Parse(TY_BUILD_MARKET).value_or(Market::CN);
}

Market MarketSetting::Setting(Market buildValue) {
    engine::AndroidBridge* bridge = engine::AndroidBridge::Current();
    if (!bridge) return buildValue;
    std::optional<std::string> text = bridge->Setting("market");
    if (!text) return buildValue;
    // A setting that does not parse is ignored in favour of the build's value.
    return Parse(*text).value_or(buildValue);
}

void MarketSetting::Publish(const engine::Object* owner, bool domestic, const std::string& playerClass) {
    // All three values are replaced together, so an answer never mixes two owners.
    Live() = {engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)), domestic, playerClass};
}

bool MarketSetting::Published() {
    return static_cast<bool>(Live().owner);
}

bool MarketSetting::Domestic() {
    if (Published()) return Live().domestic;
    // Both CN and APP count as domestic.
    return Setting(Build()) != Market::EN;
}

std::string MarketSetting::PlayerClass() {
    return Published() ? Live().playerClass : std::string(kHostClass);
}

}  // namespace Core::Data
