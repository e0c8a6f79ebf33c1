#pragma once
// A runtime with a desktop host as the current bridge, the receiver object "ADManager", and a
// 800 x 600 screen; the log goes to a capture instead of the console.
#include <gtest/gtest.h>

#include <memory>

#include "BridgeReceivers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"

namespace bridge_test {

class BridgeFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 800, kHeight = 600;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Input::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        Received().clear();
        StartHost({});
        adManager = engine::GameObject::Create("ADManager");
        receiver = adManager->AddComponent<AdReceiver>();
    }
    void TearDown() override {
        engine::AndroidBridge::SetCurrent(nullptr);
        engine::Input::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    void StartHost(engine::DesktopHostConfig config) {
        config.readInput = true;
        host = std::make_unique<engine::DesktopHost>(std::move(config));
        engine::AndroidBridge::SetCurrent(host.get());
    }
    // One 1/50 s frame, after `keys` went down.
    void Frame(std::initializer_list<engine::Key> keys = {}) {
        for (engine::Key k : keys) engine::Input::PushKey(k, true);
        engine::Input::BeginFrame();
        rt.Tick(0.02);
        for (engine::Key k : keys) engine::Input::PushKey(k, false);
    }
    const std::string& sdk() const { return host->config().sdkClass; }

    engine::Runtime rt;
    engine::CaptureLog log;
    std::unique_ptr<engine::DesktopHost> host;
    engine::GameObject* adManager = nullptr;
    AdReceiver* receiver = nullptr;
};

}  // namespace bridge_test
