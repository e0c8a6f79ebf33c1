#pragma once
// Shared by the tests that read back what the UI draws: a headless software device of a fixed size,
// a screen of that size, a canvas of one unit per pixel, elements placed by their corner in pixels,
// and a frame that returns the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UITestSupport.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"

namespace ui_test {

template <int Width, int Height>
class UIPixelTest : public UITest {
protected:
    static constexpr int kWidth = Width, kHeight = Height;
    void SetUp() override {
        UITest::SetUp();
        std::string err;
        device = GraphicsDevice::CreateHeadless(kWidth, kHeight, &err);
        ASSERT_TRUE(device) << err;
        Screen::SetSize(kWidth, kHeight);
        canvas = MakePixelCanvas("Canvas", 0);
    }
    // One canvas unit per pixel.
    Canvas* MakePixelCanvas(const std::string& name, int order) {
        Canvas* c = MakeCanvas(name, order);
        c->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        return c;
    }
    // An element placed by its bottom-left corner in pixels.
    RectTransform* At(const std::string& name, RectTransform* parent, Vector2 corner, Vector2 size) {
        return MakeElement(name, parent, {0, 0}, {0, 0}, {0, 0}, corner, size);
    }
    UIImage* Fill(const std::string& name, RectTransform* parent, Vector2 corner, Vector2 size, Color c) {
        RectTransform* rect = At(name, parent, corner, size);
        auto* img = rect->gameObject()->AddComponent<UIImage>();
        img->color = c;
        return img;
    }
    // One frame, read back from the device.
    Image Frame() {
        rt.Tick(1.0 / 60);
        return device->ReadBackBuffer();
    }

    std::unique_ptr<GraphicsDevice> device;
    Canvas* canvas = nullptr;
};

}  // namespace ui_test
