#pragma once
// Shared by the interface tests: the game's runtime and store (GameTest) with a 1920 x 1080 screen,
// the content loaders, an event system, scripted pointer input through engine::Input, templates
// cloned from content/templates, the analytics journal, and an advert bridge for the seam that
// records what the interface asked for.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/UI/Core/Adverts.h"
#include "game/ad/ADManager.h"
#include "game/native/EventTracker.h"
#include "tests/game/GameTestSupport.h"

namespace ui_game_test {

// Stands in for the advert bridge on the interface's seam: it records every call and holds the
// rewarded video until the test ends it.
class RecordingAdverts {
public:
    RecordingAdverts() {
        owner_ = engine::GameObject::Create("ADManager");
        engine::SceneManager::DontDestroyOnLoad(owner_);  // like the bridge, it outlives scene loads
        UI::Core::AdvertCalls calls;
        calls.showInsert = [this] { calls_.push_back("showInsert"); };
        calls.enterGame = [this] { calls_.push_back("enterGame"); };
        calls.gameOver = [this] { calls_.push_back("gameOver"); };
        calls.showVideo = [this](std::function<void()> ok, std::function<void()> fail) {
            calls_.push_back("showVideo");
            success_ = std::move(ok);
            failure_ = std::move(fail);
        };
        UI::Core::Adverts::Install(owner_, std::move(calls));
    }
    ~RecordingAdverts() { UI::Core::Adverts::Uninstall(owner_); }

    const std::vector<std::string>& calls() const { return calls_; }
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls_) n += c == call;
        return n;
    }
    void Clear() { calls_.clear(); }
    void CompleteVideo() { Finish(success_); }
    void FailVideo() { Finish(failure_); }

private:
    void Finish(std::function<void()>& outcome) {
        auto run = std::move(outcome);
        success_ = failure_ = nullptr;
        if (run) run();
    }
    engine::GameObject* owner_ = nullptr;
    std::vector<std::string> calls_;
    std::function<void()> success_, failure_;
};

class UIGameTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::content::InstallLoaders();
        engine::EventSystem::EnsureExists();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::AndroidBridge::SetCurrent(nullptr);
    }

    // The real advert bridge over a desktop host playing the Android side (interstitials paced by
    // advert type 1); its rewarded videos end as scripted with host->ScriptVideo.
    ad::ADManager* StartAdverts(int advertType = 1) {
        StartHost(advertType);
        return engine::GameObject::Create("ADManager")->AddComponent<ad::ADManager>();
    }
    // The desktop host alone (for a bridge that a scene brings), for a build of `market`; with
    // `readInput` its overlays take the presses that land on them, as on a phone.
    void StartHost(int advertType = 1, const std::string& market = "CN", bool readInput = false) {
        engine::DesktopHostConfig config;
        config.readInput = readInput;
        config.advertType = advertType;
        config.market = market;
        host = std::make_unique<engine::DesktopHost>(std::move(config));
        engine::AndroidBridge::SetCurrent(host.get());
    }
    // The SDK methods the host was asked for, in order.
    std::vector<std::string> SdkCalls() const {
        std::vector<std::string> out;
        if (host)
            for (const engine::JournalEntry& e : host->journal().entries())
                if (e.kind == "static" && e.target == host->config().sdkClass) out.push_back(e.method);
        return out;
    }

    // A root canvas scaled from 1920 x 1080 by height, as the game's.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->UpdateRect();
        return canvas;
    }
    // A clone of a shipped template; fails the test when it does not load.
    engine::GameObject* Spawn(const std::string& name, engine::Transform* parent = nullptr) {
        std::string error;
        engine::GameObject* proto = engine::Templates::Find(name, &error);
        EXPECT_NE(proto, nullptr) << error;
        return proto ? engine::Instantiate(proto, parent) : nullptr;
    }
    template <class T>
    T* Find(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // One frame with these pointer events (the platform's order: push, begin frame, tick).
    void Frame(std::initializer_list<engine::PointerEvent> events = {}, double seconds = 1.0 / 60) {
        for (const engine::PointerEvent& e : events) engine::Input::PushPointer(e);
        engine::Input::BeginFrame();
        rt.Tick(seconds);
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    void Tap(engine::Vector2 p) {
        Frame({{1, engine::PointerPhase::Down, p}});
        Frame({{1, engine::PointerPhase::Up, p}});
    }
    static engine::Vector2 CentreOf(const engine::GameObject* go) {
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr);
        return rect ? rect->WorldRect().center() : engine::Vector2{};
    }
    void Press(const engine::GameObject* go) { Frame({{1, engine::PointerPhase::Down, CentreOf(go)}}); }
    void Release(const engine::GameObject* go) { Frame({{1, engine::PointerPhase::Up, CentreOf(go)}}); }
    void TapOn(const engine::GameObject* go) { Tap(CentreOf(go)); }
    void TapOn(const engine::Component* c) { TapOn(c ? c->gameObject() : nullptr); }

    // The audio manager with its two sources, as the scenes have it.
    Core::Managers::AudioManager* MakeAudio() {
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        go->SetActive(false);
        auto* audio = go->AddComponent<Core::Managers::AudioManager>();
        auto* music =
            engine::GameObject::Create("Music", go->transform())->AddComponent<engine::AudioSource>();
        auto* sfx = engine::GameObject::Create("Sfx", go->transform())->AddComponent<engine::AudioSource>();
        music->playOnAwake = sfx->playOnAwake = false;
        audio->musicSource = music;
        audio->sfxSource = sfx;
        go->SetActive(true);
        return audio;
    }
    // Click voices started so far (every voice is still listed while it plays).
    static size_t ClickVoices() {
        auto* audio = Core::Managers::AudioManager::Instance();
        auto clip = audio ? audio->GetSFX(Core::Data::AudioName::Click) : nullptr;
        size_t n = 0;
        if (clip)
            for (const auto& v : engine::AudioSystem::Current().Voices()) n += v.clip == clip->name();
        return n;
    }

    // The analytics events written so far, as "name" or "name{key:value,...}".
    static std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        std::ifstream in(native::EventTracker::JournalPath());
        for (std::string line; std::getline(in, line);) {
            auto json = engine::ParseJson(line, "events.jsonl");
            if (!json) continue;
            std::string entry = (*json)["event"].get<std::string>();
            if ((*json)["params"].is_object()) {
                entry += "{";
                bool first = true;
                for (auto it = (*json)["params"].begin(); it != (*json)["params"].end(); ++it) {
                    entry += (first ? "" : ",") + it.key() + ":" + it.value().dump();
                    first = false;
                }
                entry += "}";
            }
            out.push_back(entry);
        }
        return out;
    }

    std::unique_ptr<engine::DesktopHost> host;
};

}  // namespace ui_game_test
