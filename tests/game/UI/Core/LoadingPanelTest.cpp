// The shipped start-up scene: the bar fills over one second of game time, the world takes over
// 0.15 s (real time) after it is full, and the advert bridge hears enterGame then showInsert, once.
#include "game/UI/Core/LoadingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentPaths.h"
#include "game/UI/Core/loadingEnable.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Core::LoadingPanel;

// A copy of the content folder with one file left out.
struct TempContent {
    TempContent(const std::string& from, const char* leftOut) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ty-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        std::filesystem::copy(from, folder, std::filesystem::copy_options::recursive);
        if (leftOut) std::filesystem::remove(std::filesystem::path(folder) / leftOut);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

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

// A world that cannot be built, or a missing id table, stops the start at an error screen that names
// the file: the bar stops, the world never takes over and the game is not told it began.
TEST_F(LoadingPanelTest, MissingContentStopsAtAnErrorScreenNamingTheFile) {
    struct Case {
        const char* name;
        bool worldBuilds;
        const char* hiddenFile;  // under the content folder, or null
        const char* named;
    };
    const Case cases[] = {
        {"the world scene fails", false, nullptr,
         "content/scenes/World.json: /World/Maps: template 'World/Maps' not found"},
        {"the id table is missing", true, "data/item_ids.json", "data/item_ids.json: cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = engine::ContentDir();
        TempContent copy(content, c.hiddenFile);
        engine::SetContentDir(copy.folder);
        engine::SceneManager::SetBuilder(
            [&c](const std::string& name, engine::Scene& scene, std::string* error) {
                if (name == "World") {
                    if (!c.worldBuilds)
                        *error = "content/scenes/World.json: /World/Maps: template 'World/Maps' not found";
                    if (c.worldBuilds) engine::GameObject::CreateInScene("TheWorld", &scene);
                    return c.worldBuilds;
                }
                auto text = engine::ReadTextFile(engine::ContentPath("scenes/" + name + ".json"), error);
                return text && engine::content::LoadScene(*text, name + ".json", scene, error);
            });
        StartHost();
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Startup", &error)) << error;
        LoadingPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        Wait(3);
        engine::SetContentDir(content);
        EXPECT_TRUE(panel->Failed());
        EXPECT_EQ(SceneName(), "Startup");
        EXPECT_EQ(engine::GameObject::Find("TheWorld"), nullptr);
        ASSERT_NE(panel->errorScreen.Get(), nullptr);
        EXPECT_TRUE(panel->errorScreen->activeInHierarchy());
        const std::string& shown = panel->errorText->GetText();
        EXPECT_EQ(shown.rfind("游戏内容缺失或损坏，无法开始", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
        std::vector<std::string> calls = SdkCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "engterGame"), 0);
    }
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
