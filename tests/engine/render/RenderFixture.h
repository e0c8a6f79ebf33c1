#pragma once
// A runtime with a headless software device, a camera and helpers to place solid or fixture
// sprites and read back what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {

inline constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kYellow{255, 255, 0, 255};

inline ::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 2) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

class RenderFixture : public ::testing::Test {
protected:
    // 400 x 200 pixels, orthographic size 5: 20 pixels per world unit, origin at pixel (200, 100).
    static constexpr int kWidth = 400, kHeight = 200;
    static constexpr Color32 kBackground{10, 20, 30, 255};

    void SetUp() override {
        std::string err;
        device = GraphicsDevice::CreateHeadless(kWidth, kHeight, &err);
        ASSERT_TRUE(device) << err;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBackground.ToColor();
    }
    void TearDown() override { SetContentDir(""); }

    // A sprite of one colour, `pixels` square at 100 pixels per unit.
    static std::shared_ptr<Sprite> Solid(Color32 c, int pixels = 100) {
        return Sprite::FromTexture(Texture::FromImage(Image(pixels, pixels, c)));
    }
    SpriteRenderer* Place(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 pos = {},
                          Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(std::move(sprite));
        return sr;
    }
    // Renders one frame into the back buffer and reads it.
    Image Frame() {
        rt.Tick(1.0 / 60);
        return device->ReadBackBuffer();
    }
    // The pixel under a world point in `img`.
    Color32 At(const Image& img, Vector2 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return img.GetPixel(int(s.x), int(s.y));
    }

    Runtime rt;
    std::unique_ptr<GraphicsDevice> device;
    Camera* camera = nullptr;
};

}  // namespace engine::test
