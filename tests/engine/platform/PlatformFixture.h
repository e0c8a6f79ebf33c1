#pragma once
// A runtime and a headless app with a main camera, plus a temporary folder for files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"

namespace engine::test {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ty-platform-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override {
        app.reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A fresh runtime and headless app of this size, with a camera showing 10 world units of height.
    void StartApp(int width = 320, int height = 240) {
        app.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        app = std::make_unique<App>(*runtime);
        AppConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.headlessFrameSeconds = 0.02;
        std::string err;
        ASSERT_TRUE(app->Start(config, &err)) << err;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Hex(0x204060);
    }

    std::string folder;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<App> app;
    Camera* camera = nullptr;
};

}  // namespace engine::test
