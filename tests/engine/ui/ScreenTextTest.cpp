// Text drawn straight into screen space, as the desktop host's toasts use it: the game's font,
// Chinese and English, fitted to the toast's bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DesktopHostDrawer.h"
#include "engine/platform/DesktopHostOverlays.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScreenText.h"

namespace ui_test {
namespace {

constexpr int kW = 960, kH = 540;

struct Ink {
    int pixels = 0;
    int firstColumn = -1;
    int lastColumn = -1;
    int columns = 0;  // columns with any ink
};

// Light pixels (the text) inside `box` of the back buffer.
Ink InkIn(const engine::Image& img, engine::Rect box) {
    Ink ink;
    for (int x = int(box.x); x < int(box.xMax()); ++x) {
        bool any = false;
        for (int y = int(box.y); y < int(box.yMax()); ++y) {
            engine::Color32 c = img.GetPixel(x, y);
            if (c.r + c.g + c.b > 3 * 150) {
                ++ink.pixels;
                any = true;
            }
        }
        if (!any) continue;
        if (ink.firstColumn < 0) ink.firstColumn = x;
        ink.lastColumn = x;
        ++ink.columns;
    }
    return ink;
}

struct Drawn {
    engine::Image image;
    engine::Rect box;
};

// One host toast saying `text`, drawn by the host's drawer with the UI's painter.
Drawn DrawToast(const std::string& text) {
    std::string error;
    auto device = engine::GraphicsDevice::CreateHeadless(kW, kH, &error);
    EXPECT_TRUE(device) << error;
    engine::DesktopHostOverlays overlays;
    overlays.AddToast(text, false, 0);
    engine::DesktopHostDrawer drawer(overlays, engine::ScreenTextPainter());
    engine::CameraView view;
    view.pixelWidth = kW;
    view.pixelHeight = kH;
    {
        engine::RenderContext ctx(*device, view);
        drawer.DrawScreen(ctx);
    }
    Drawn d{device->ReadBackBuffer(), {}};
    for (const auto& box : overlays.Layout(kW, kH))
        if (box.text == text) d.box = box.rect;
    EXPECT_GT(d.box.width, 0) << "no toast laid out";
    return d;
}

TEST(ScreenText, HostToastsWriteChineseAndEnglishAcrossTheirBar) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font with Chinese glyphs installed";
    for (const char* text : {"成功获得奖励", "暂时无广告", "No advertising for the time being"}) {
        SCOPED_TRACE(text);
        Drawn d = DrawToast(text);
        Ink ink = InkIn(d.image, d.box);
        // The text runs across the bar (three dots would fill a narrow patch in its middle),
        // in strokes with gaps between them, and inside the bar.
        EXPECT_GT(ink.lastColumn - ink.firstColumn, d.box.width * 0.6f);
        EXPECT_LT(ink.columns, ink.lastColumn - ink.firstColumn + 1);
        EXPECT_GT(ink.pixels, 150);
        engine::Rect outside{d.box.xMax() + 1, d.box.y, kW - d.box.xMax() - 1, d.box.height};
        EXPECT_EQ(InkIn(d.image, outside).pixels, 0);
    }
    // Two Chinese texts of the same length look different.
    Drawn a = DrawToast("成功获得奖励"), b = DrawToast("观看完整视频");
    int differing = 0;
    for (int x = int(a.box.x); x < int(a.box.xMax()); ++x)
        for (int y = int(a.box.y); y < int(a.box.yMax()); ++y)
            differing += !(a.image.GetPixel(x, y) == b.image.GetPixel(x, y));
    EXPECT_GT(differing, 100);
}

TEST(ScreenText, ALongLineShrinksToFitItsBox) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font with Chinese glyphs installed";
    std::string error;
    auto device = engine::GraphicsDevice::CreateHeadless(kW, kH, &error);
    ASSERT_TRUE(device) << error;
    engine::CameraView view;
    view.pixelWidth = kW;
    view.pixelHeight = kH;
    engine::Rect box{100, 100, 300, 40};
    {
        engine::RenderContext ctx(*device, view);
        EXPECT_FALSE(engine::DrawScreenText(ctx, "", box, 20, engine::Color::White()));
        EXPECT_TRUE(engine::DrawScreenText(ctx, "未观看完整视频无法获得奖励，请再试一次", box, 20,
                                           engine::Color::White()));
    }
    engine::Image img = device->ReadBackBuffer();
    Ink inside = InkIn(img, box);
    EXPECT_GT(inside.lastColumn - inside.firstColumn, box.width * 0.8f);
    // At its full size the line would run past both ends; shrunk, it reaches neither.
    EXPECT_GT(inside.firstColumn, int(box.x));
    EXPECT_LT(inside.lastColumn, int(box.xMax()) - 1);
}

}  // namespace
}  // namespace ui_test
