// The shipped start-up scene: the bar fills over one second of game time, the world takes over
// 0.15 s (real time) after it is full, and the advert bridge hears enterGame then showInsert, once.
#include "game/UI/Core/LoadingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentPaths.h"
#include "game/UI/Core/loadingEnable.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Core::LoadingPanel;

class LoadingPanelTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        // The shipped start-up scene, and a small stand-in for the world it loads.
        engine::SceneManager::SetBuilder(
            [](const std::string& name, engine::Scene& scene, std::string* error) {
                if (name == "World") {
                    engine::GameObject::CreateInScene("TheWorld", &scene);
                    return true;
                }
                auto text = engine::ReadTextFile(engine::ContentPath("scenes/" + name + ".json"), error);
                return text && engine::content::LoadScene(*text, name + ".json", scene, error);
            });
    }
    void TearDown() override {
        engine::content::InstallLoaders();  // the real scene builder again
        UIGameTest::TearDown();
    }
    static std::string SceneName() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name : std::string();
    }
    LoadingPanel* Panel() {
        engine::GameObject* loading = engine::GameObject::Find("Loading");
        return loading ? loading->GetComponent<LoadingPanel>() : nullptr;
    }
};

TEST_F(LoadingPanelTest, TheBarFillsInOneSecondAndTheWorldTakesOverOnceAfterIt) {
    StartHost();  // the scene's advert bridge talks to it
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Startup", &error)) << error;
    LoadingPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    engine::Text* percent = panel->progressText.Get();
    Frame();
    EXPECT_EQ(percent->GetText(), "2%");
    Wait(29.0 / 60);  // 30 frames of 1/60 s in all
    EXPECT_EQ(percent->GetText(), "50%");
    EXPECT_NEAR(panel->progressSlider->value(), 0.5f, 0.01f);
    ASSERT_TRUE(panel->load != nullptr);
    EXPECT_FALSE(panel->load->isDone) << "the world waits for the bar";

    double activatedAt = -1;
    while (engine::Time::unscaledTimeAsDouble() < 4) {
        Frame();
        if (activatedAt < 0 && SceneName() == "World") activatedAt = engine::Time::unscaledTimeAsDouble();
    }
    EXPECT_GE(activatedAt, 1.15);
    EXPECT_LT(activatedAt, 1.2);
    EXPECT_EQ(Panel(), nullptr) << "the start-up scene went with the switch";
    EXPECT_NE(engine::GameObject::Find("TheWorld"), nullptr);
    EXPECT_NE(ad::ADManager::Instance(), nullptr) << "the advert bridge outlives the start-up scene";
    // The bridge was told the game began, then asked for the first interstitial, each once.
    std::vector<std::string> calls = SdkCalls();
    std::erase_if(calls, [](const std::string& m) { return m != "engterGame" && m != "showInsert"; });
    EXPECT_EQ(calls, (std::vector<std::string>{"engterGame", "showInsert"}));
}

TEST_F(LoadingPanelTest, TheSplashHidesTwoSecondsOfGameTimeAfterItsFirstFrame) {
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->AddComponent<UI::Core::loadingEnable>();
    Wait(1.95);
    EXPECT_TRUE(splash->activeSelf());
    Wait(0.1);
    EXPECT_FALSE(splash->activeSelf());
}

}  // namespace
}  // namespace ui_game_test
