// The advert banner over the bottom of the screen, in the shipped world at the screen sizes players
// have: while it shows, the HUD stands above it (the zoom slider's handle too, fully zoomed out),
// and when it goes the HUD comes back down.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/UI/Components/BannerSafeArea.h"
#include "game/UI/Components/CameraZoomControl.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Components::CameraZoomControl;

class BannerSafeAreaTest : public UIGameTest {};

// The bottom edge of each control group of the HUD, and of the zoom handle, in screen pixels.
struct Bottoms {
    std::vector<std::pair<std::string, float>> groups;
    float handle = 0;
};

// The HUD's groups, and whether each reaches down to the screen's bottom (the top-right ones hang
// from the top and stay where they are).
const std::pair<const char*, bool> kGroups[] = {
    {"MenuClip", true}, {"Dock", true}, {"Zoom", true}, {"Modes", false}, {"System", false}};

Bottoms Measure(engine::GameObject* hud, CameraZoomControl* zoom) {
    Bottoms b;
    for (auto [name, low] : kGroups) {
        engine::Transform* t = hud->transform()->Find(name);
        EXPECT_NE(t, nullptr) << name;
        if (t)
            b.groups.emplace_back(name,
                                  t->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().y);
    }
    b.handle = zoom->handleRect->WorldRect().y;
    return b;
}

TEST_F(BannerSafeAreaTest, TheHudStandsAboveTheBannerAndComesBackWhenItGoes) {
    const std::pair<int, int> sizes[] = {{1920, 1080}, {2400, 1080}, {1280, 720}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Runtime run;
        engine::Input::Reset();
        engine::Screen::SetSize(width, height);
        ::Core::Managers::ObjectSpawner::globalSortingOrder =
            ::Core::Managers::ObjectSpawner::kInitialSortingOrder;
        StartHost();
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        auto tick = [] {
            engine::Input::BeginFrame();
            engine::Runtime::Current().Tick(1.0 / 60);
        };
        for (int i = 0; i < 30; ++i) tick();
        auto* panel = UI::Panels::GameHUDPanel::Instance();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* hud = panel->gameObject();
        auto zooms = engine::Runtime::Current().FindObjectsOfType<CameraZoomControl>();
        ASSERT_EQ(zooms.size(), 1u);
        CameraZoomControl* zoom = zooms.front();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        camera->orthographicSize = zoom->maxSize;  // fully zoomed out: the handle at its lowest
        tick();
        const Bottoms before = Measure(hud, zoom);

        host->CallStatic(host->config().sdkClass, "showBanner");
        tick();
        tick();
        const float banner = static_cast<float>(host->bannerHeight());
        ASSERT_GT(banner, 0);
        const Bottoms shown = Measure(hud, zoom);
        for (size_t i = 0; i < shown.groups.size(); ++i) {
            EXPECT_GE(shown.groups[i].second, banner - 0.5f) << shown.groups[i].first << " under the banner";
            if (kGroups[i].second)
                EXPECT_GT(shown.groups[i].second, before.groups[i].second)
                    << shown.groups[i].first << " rose";
            else
                EXPECT_EQ(shown.groups[i].second, before.groups[i].second)
                    << shown.groups[i].first << " stayed";
        }
        EXPECT_GE(shown.handle, banner) << "the zoom handle is clear of the banner";

        host->CallStatic(host->config().sdkClass, "hideBanner");
        tick();
        tick();
        const Bottoms after = Measure(hud, zoom);
        for (size_t i = 0; i < after.groups.size(); ++i)
            EXPECT_NEAR(after.groups[i].second, before.groups[i].second, 0.5f) << after.groups[i].first;
        EXPECT_NEAR(after.handle, before.handle, 0.5f);
        engine::AndroidBridge::SetCurrent(nullptr);
        host.reset();
    }
}

}  // namespace
}  // namespace ui_game_test
