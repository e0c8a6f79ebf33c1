#pragma once
// Advert bridge tests: the game's runtime and store (GameTest), a desktop host playing the Android
// side on the manual clock, an 800 x 600 screen, and helpers to make the bridge and read what the
// host was asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Screen.h"
#include "game/Localization/LanguageManager.h"
#include "game/ad/ADManager.h"
#include "game/ad/InertEnable.h"
#include "game/ad/Native_Selfad.h"
#include "game/ad/guoneishow.h"
#include "tests/game/GameTestSupport.h"

namespace ad_test {

class AdTest : public game_test::GameTest {
protected:
    static constexpr int kWidth = 800, kHeight = 600;

    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        ad::InertEnable::intime = 0;
        ad::guoneishow::hasshow = false;
        ad::Native_Selfad::allAd.clear();
        Localization::LanguageManager::changeType = 2;
    }
    void TearDown() override { engine::AndroidBridge::SetCurrent(nullptr); }

    // The Android side, as configured (input is scripted, never read from the devices).
    engine::DesktopHost& StartHost(engine::DesktopHostConfig config = {}) {
        config.readInput = false;
        host = std::make_unique<engine::DesktopHost>(std::move(config));
        engine::AndroidBridge::SetCurrent(host.get());
        return *host;
    }
    engine::DesktopHost& StartHost(int advertType, const std::string& market = "CN") {
        engine::DesktopHostConfig config;
        config.advertType = advertType;
        config.market = market;
        return StartHost(std::move(config));
    }

    // An ADManager on the object "ADManager"; `configure` sets fields before it wakes.
    template <class F>
    ad::ADManager* MakeAds(F configure) {
        engine::GameObject* go = engine::GameObject::Create("ADManager");
        go->SetActive(false);
        auto* ads = go->AddComponent<ad::ADManager>();
        configure(ads);
        go->SetActive(true);
        return ads;
    }
    ad::ADManager* MakeAds() {
        return MakeAds([](ad::ADManager*) {});
    }

    // Frames of 0.02 s for `seconds` of the manual clock.
    void Run(double seconds) { rt.Advance(seconds, 0.02); }

    // The static methods the host was asked for on the SDK class, in order.
    std::vector<std::string> SdkCalls(const std::string& only = {}) const {
        std::vector<std::string> out;
        for (const engine::JournalEntry& e : host->journal().entries())
            if (e.kind == "static" && e.target == host->config().sdkClass &&
                (only.empty() || e.method == only))
                out.push_back(e.method);
        return out;
    }
    // The real times at which the SDK was asked for `method`.
    std::vector<double> CallTimes(const std::string& method) const {
        std::vector<double> out;
        for (const engine::JournalEntry& e : host->journal().entries())
            if (e.kind == "static" && e.method == method) out.push_back(e.time);
        return out;
    }
    // The system toasts asked for, in order.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const engine::JournalEntry& e : host->journal().entries())
            if (e.kind == "static" && e.method == "androidToast" && !e.args.empty())
                out.push_back(e.args[0].AsString());
        return out;
    }

    std::unique_ptr<engine::DesktopHost> host;
};

}  // namespace ad_test
