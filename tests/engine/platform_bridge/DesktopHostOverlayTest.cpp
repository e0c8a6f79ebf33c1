// The overlays' layout and hit-testing, and what the drawer puts on a real software-rendered screen.
#include <gtest/gtest.h>

#include "engine/platform/DesktopHostDrawer.h"
#include "engine/platform/DesktopHostOverlays.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace bridge_test {
namespace {

using engine::OverlayButton;
using engine::Vector2;

// Lays out the host's overlays on a 640 by 480 screen, hit-tests them and draws them. Centre takes
// a button's position from Layout, and both the hit tests and the pixel checks use it, so clicking
// and drawing are held to the same geometry. The overlays get the time as an argument, so no clock
// has to run.
constexpr int kW = 640, kH = 480;

// A button missing from the layout is recorded as a failure and gives the origin, so the calling
// test carries on instead of stopping here.
Vector2 Centre(const engine::DesktopHostOverlays& o, OverlayButton b) {
    for (const auto& box : o.Layout(kW, kH))
        if (box.button == b) return box.rect.center();
    ADD_FAILURE() << "button not laid out";
    return {};
}

TEST(DesktopHostOverlays, TheFrontPanelTakesTheClick) {
    engine::DesktopHostOverlays o;
    o.ShowBanner(0);
    Vector2 bannerClose = Centre(o, OverlayButton::BannerClose);
    EXPECT_EQ(o.HitTest(bannerClose, kW, kH), OverlayButton::BannerClose);
    o.OpenVideo(std::nullopt, 0);
    // The video's shade covers the banner: its close button is no longer reachable.
    EXPECT_EQ(o.HitTest(bannerClose, kW, kH), OverlayButton::None);
    for (OverlayButton b :
         {OverlayButton::VideoComplete, OverlayButton::VideoFail, OverlayButton::VideoClose})
        EXPECT_EQ(o.HitTest(Centre(o, b), kW, kH), b);
    EXPECT_TRUE(o.modalOpen());
    // CloseVideo tells whether there was a video to close, so the second call returns false.
    EXPECT_TRUE(o.CloseVideo());
    EXPECT_FALSE(o.CloseVideo());
    // The video only covered the banner; once it is gone, the same point reaches the close button
    // again.
    EXPECT_EQ(o.HitTest(bannerClose, kW, kH), OverlayButton::BannerClose);
}

TEST(DesktopHostOverlays, ClicksPassThroughToasts) {
    engine::DesktopHostOverlays o;
    o.OpenVideo(std::nullopt, 0);
    for (int i = 0; i < 6; ++i) o.AddToast(std::string(60, 'x'), false, 0);
    Vector2 complete = Centre(o, OverlayButton::VideoComplete);
    bool covered = false;
    // Proves that a box which takes no clicks really lies over the button; without that overlap
    // the hit test below would pass without testing anything.
    for (const auto& box : o.Layout(kW, kH))
        covered = covered || (!box.takesClicks && box.rect.Contains(complete));
    ASSERT_TRUE(covered) << "the case needs a toast over the button";
    EXPECT_EQ(o.HitTest(complete, kW, kH), OverlayButton::VideoComplete);
}

TEST(DesktopHostOverlays, ToastsAreCappedAndCutAtACharacterBoundary) {
    engine::DesktopHostOverlays o;
    for (int i = 0; i < 10; ++i) o.AddToast("t" + std::to_string(i), false, 0);
    ASSERT_EQ(o.toasts().size(), engine::DesktopHostOverlays::kMaxToasts);
    // Ten toasts, t0 to t9, went in and the oldest were dropped first, so t4 at the front means
    // that six are left.
    EXPECT_EQ(o.toasts().front().text, "t4");
    std::string chinese;
    while (chinese.size() < 600) chinese += "奖";  // three bytes each
    o.AddToast(chinese, true, 1);
    // 510 bytes are 170 whole characters of three bytes; a cut at 511 or 512 would split the next
    // character and leave broken UTF-8.
    EXPECT_EQ(o.toasts().back().text.size(), 510u);
    EXPECT_DOUBLE_EQ(o.toasts().back().expiresAt, 1 + engine::DesktopHostOverlays::kLongToastSeconds);
}

TEST(DesktopHostDrawer, DrawsThePanelAndItsButtonsWhereTheyAreClicked) {
    std::string error;
    auto device = engine::GraphicsDevice::CreateHeadless(kW, kH, &error);
    ASSERT_TRUE(device) << error;
    engine::DesktopHostOverlays o;
    o.OpenVideo(std::nullopt, 0);
    engine::DesktopHostDrawer drawer(o);
    engine::CameraView view;
    view.pixelWidth = kW;
    view.pixelHeight = kH;
    {
        engine::RenderContext ctx(*device, view);
        drawer.DrawScreen(ctx);
        EXPECT_EQ(ctx.space(), engine::RenderSpace::World) << "the drawer restores the space";
    }
    engine::Image img = device->ReadBackBuffer();
    // Samples the image at a layout position, with an optional sideways shift to get clear of the
    // icon in the middle of a button.
    auto at = [&](Vector2 p, float dx = 0) { return img.GetPixel(int(p.x + dx), int(p.y)); };
    // Away from the icon, a button shows its own colour: green, orange, grey.
    float off = 40;
    engine::Color32 complete = at(Centre(o, OverlayButton::VideoComplete), -off);
    engine::Color32 fail = at(Centre(o, OverlayButton::VideoFail), -off);
    engine::Color32 close = at(Centre(o, OverlayButton::VideoClose), -off);
    // Channels are compared with each other, not with exact colours: green leads red by over 60,
    // orange has red over 100 above blue, and grey keeps red and blue within 20.
    EXPECT_GT(complete.g, complete.r + 60);
    EXPECT_GT(fail.r, fail.b + 100);
    EXPECT_NEAR(close.r, close.b, 20);
    // The icons are drawn in light colour at the centres.
    engine::Color32 check = at(Centre(o, OverlayButton::VideoClose));
    EXPECT_GT(check.r, 200);
    // Outside the panel: the shade over a black screen stays dark.
    engine::Color32 corner = img.GetPixel(2, kH - 3);
    // The sum covers three channels of up to 255 each, so below 30 is close to black.
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
}

}  // namespace
}  // namespace bridge_test
