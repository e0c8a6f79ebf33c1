#pragma once
// A runtime with a headless software device and a camera (200 x 200 pixels, orthographic size 5:
// 20 pixels per world unit, the world origin at the centre), and helpers for solid sprites and
// reading back what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::test {

inline constexpr Color32 kBackground{0, 0, 0, 255};
inline constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

inline ::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

class FxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        device = GraphicsDevice::CreateHeadless(200, 200, &err);
        ASSERT_TRUE(device) << err;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBackground.ToColor();
    }
    // A one-colour sprite `pixels` square at 100 pixels per unit.
    static std::shared_ptr<Sprite> Solid(Color32 c, int pixels = 100, const std::string& name = "solid") {
        return Sprite::FromTexture(Texture::FromImage(Image(pixels, pixels, c)), name);
    }
    // Draws one frame (without advancing time) and reads it back.
    Image Capture() {
        RenderSystem::Get().Render();
        return device->ReadBackBuffer();
    }
    Color32 At(const Image& img, Vector2 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return img.GetPixel(int(s.x), int(s.y));
    }

    Runtime rt;
    std::unique_ptr<GraphicsDevice> device;
    Camera* camera = nullptr;
};

}  // namespace engine::test
