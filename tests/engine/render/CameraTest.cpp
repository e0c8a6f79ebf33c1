// Camera: screen and world points, the main camera, renders into targets of any size (the world
// only, never screen-space drawers).
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenDrawer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using CameraTest = RenderFixture;

// Checks how a camera maps world points to pixels, which camera counts as the main one, and what
// is drawn into the window, a captured image and a target texture. Tests move the fixture's camera
// or change the screen's size, then compare points or sample pixels, with y counted up from the
// bottom. Drawers are registered with the render system by pointer, so a test must remove its own
// before it returns.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAtManySizes) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{400, 200}, {1280, 720}, {1920, 1080}, {2400, 1080}, {1080, 1920}, {333, 777}};
    camera->transform()->SetPosition({3, -2, -10});
    // The round trip alone would pass even if the camera's position and roll were ignored both
    // ways; the checks of the centre and the top edge tie the mapping to them.
    camera->transform()->SetLocalEulerAngles({0, 0, 30});
    camera->orthographicSize = 7.5f;
    const Vector3 worldPoints[] = {{0, 0}, {3, -2}, {10, 4}, {-6.25f, 8}};
    for (Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        Screen::SetSize(s.w, s.h);
        EXPECT_FLOAT_EQ(camera->aspect(), float(s.w) / s.h);
        for (Vector3 w : worldPoints) {
            Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
            EXPECT_NEAR(back.x, w.x, 1e-3f);
            EXPECT_NEAR(back.y, w.y, 1e-3f);
        }
        // The camera's position is the screen's centre; the top edge is orthographicSize above it.
        Vector3 centre = camera->WorldToScreenPoint({3, -2});
        EXPECT_NEAR(centre.x, s.w / 2.0f, 1e-3f);
        EXPECT_NEAR(centre.y, s.h / 2.0f, 1e-3f);
        Vector3 topMiddle = camera->ScreenToWorldPoint({s.w / 2.0f, float(s.h)});
        // With the camera rolled by 30 degrees, the top of the screen is not straight up in the
        // world, so the distance is compared and not y.
        EXPECT_NEAR(Vector2::Distance(topMiddle, Vector2{3, -2}), 7.5f, 1e-3f);
    }
}

TEST_F(CameraTest, MapsWorldUnitsToPixelsByOrthographicSize) {
    Screen::SetSize(1920, 1080);
    camera->transform()->SetPosition({1, 1, 0});
    camera->orthographicSize = 5;  // 1080 / 10 = 108 pixels per unit
    // The point is one unit right of the camera and one below it, so it lands 108 pixels from the
    // centre (960, 540) on each axis.
    Vector3 p = camera->WorldToScreenPoint({2, 0});
    EXPECT_NEAR(p.x, 960 + 108, 1e-3f);
    EXPECT_NEAR(p.y, 540 - 108, 1e-3f);
    camera->shakeOffset = {0.5f, 0, 0};
    // The shake moves the view half a unit right, to x = 1.5, which leaves 0.5 units or 54 pixels
    // to the point.
    EXPECT_NEAR(camera->WorldToScreenPoint({2, 0}).x, 960 + 54, 1e-3f);
    Vector3 v = camera->ScreenToViewportPoint({480, 270});
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 0.25f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneElseTheLowestDepth) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    // By depth alone this camera would win, so the first check shows that the tag comes before
    // depth.
    second->depth = -1;
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    // A disabled camera is passed over, which leaves the untagged one although its depth is
    // higher.
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A full-screen overlay, like the UI.
class RedOverlay : public ScreenDrawer {
public:
    void DrawScreen(RenderContext& ctx) override {
        ctx.PushClipRect({0, 0, 50, 40});
        // Asks for the whole target, so any red outside 50 by 40 pixels would mean that the clip
        // is not applied.
        ctx.FillRect({0, 0, float(ctx.targetWidth()), float(ctx.targetHeight())}, {1, 0, 0, 1});
        ctx.PopClipRect();
    }
};

TEST_F(CameraTest, RendersTheWorldIntoTargetsWithoutScreenDrawers) {
    Place("blue", Solid(kBlue), {2, 1});
    RedOverlay overlay;
    RenderSystem::Get().AddScreenDrawer(&overlay);

    // The window shows the overlay, clipped to its rect in the bottom-left corner.
    Image screen = Frame();
    // (10, 10) is inside the clip, (60, 10) is past its right side at 50 and (10, 45) is above its
    // top at 40.
    EXPECT_TRUE(Near(screen.GetPixel(10, 10), kRed));
    EXPECT_TRUE(Near(screen.GetPixel(60, 10), kBackground));
    EXPECT_TRUE(Near(screen.GetPixel(10, 45), kBackground));
    EXPECT_TRUE(Near(At(screen, {2, 1}), kBlue));

    // A 1920 x 1080 capture shows the world at that size, and no overlay.
    Image shot = camera->RenderToImage(1920, 1080);
    ASSERT_EQ(shot.width(), 1920);
    ASSERT_EQ(shot.height(), 1080);
    // The capture has its own size, so its pixels must be found through a view made for 1920 by
    // 1080 and not through the window's.
    CameraView view = camera->ViewFor(1920, 1080);
    Vector2 p = view.WorldToPixel({2, 1});
    EXPECT_TRUE(Near(shot.GetPixel(int(p.x), int(p.y)), kBlue));
    EXPECT_TRUE(Near(shot.GetPixel(10, 10), kBackground));
    // A point 0.6 units right of the square's centre must be background, so the square keeps its
    // world size at this resolution.
    Vector2 edge = view.WorldToPixel({2.6f, 1});
    EXPECT_TRUE(Near(shot.GetPixel(int(edge.x), int(edge.y)), kBackground));

    // The back buffer is left as it was.
    EXPECT_EQ(device->ReadBackBuffer(), screen);
    // The overlay lives on this test's stack, so the render system must let go of it before the
    // function ends.
    RenderSystem::Get().RemoveScreenDrawer(&overlay);
}

TEST_F(CameraTest, CameraWithATargetTextureDrawsThereEachFrame) {
    Place("green", Solid(kGreen));
    GameObject* go = GameObject::Create("Minimap");
    auto* mini = go->AddComponent<Camera>();
    mini->orthographicSize = 1;
    mini->backgroundColor = {1, 1, 1, 1};
    mini->targetTexture = std::make_shared<RenderTexture>(32, 32);
    EXPECT_EQ(mini->pixelWidth(), 32);
    // An ordinary frame is enough to fill the texture; nothing asks this camera to render.
    Frame();
    Image img = mini->targetTexture->ReadPixels();
    EXPECT_TRUE(Near(img.GetPixel(16, 16), kGreen));
    // A size of 1 shows two units over 32 pixels, 16 to a unit, so this corner lies about 0.9
    // units left of and below the centre, clear of the green square.
    EXPECT_TRUE(Near(img.GetPixel(1, 1), {255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::test
