// The main loop headless: fixed frame time, input before each frame, quitting once, and
// screenshots that show the world only.
#include <SDL.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine::test {

// Counts what the loop tells a behaviour.
class LoopProbe : public Behaviour {
    TY_TYPE(LoopProbe)
public:
    int updates = 0, quits = 0, presses = 0;
    void Update() override {
        ++updates;
        presses += Input::GetMouseButtonDown(0) ? 1 : 0;
    }
    void OnApplicationQuit() override { ++quits; }
};
TY_REGISTER(LoopProbe) {
    type.Base<Behaviour>();
}

namespace {

using AppTest = PlatformFixture;

TEST_F(AppTest, HeadlessRunsFixedFramesFeedsInputAndQuitsOnce) {
    StartApp(320, 240);
    EXPECT_TRUE(app->headless());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    auto* probe = GameObject::Create("probe")->AddComponent<LoopProbe>();

    Input::PushPointer({1, PointerPhase::Down, {10, 10}});
    EXPECT_EQ(app->Run(10), 10);
    EXPECT_EQ(probe->updates, 10);
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(Time::frameCount(), 10u);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-6);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app->Run(10), 0);
    EXPECT_TRUE(app->quitRequested());
    app->Shutdown();
    app->Shutdown();
    EXPECT_EQ(probe->quits, 1);
}

// An overlay like the UI: it must not appear in screenshots.
class Overlay : public ScreenDrawer {
public:
    void DrawScreen(RenderContext& ctx) override {
        ctx.FillRect({0, 0, float(ctx.targetWidth()), float(ctx.targetHeight())}, {1, 1, 1, 1});
    }
};

TEST_F(AppTest, ScreenshotsShowTheWorldOnly) {
    StartApp(320, 240);
    auto* sr = GameObject::Create("red")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::FromTexture(Texture::FromImage(Image(100, 100, {255, 0, 0, 255}))));
    Overlay overlay;
    RenderSystem::Get().AddScreenDrawer(&overlay);
    app->Run(1);
    EXPECT_EQ(app->device()->ReadBackBuffer().GetPixel(5, 5), (Color32{255, 255, 255, 255}));

    struct Case {
        int w, h;
    };
    for (Case c : {Case{0, 0}, Case{640, 360}}) {
        const std::string file = folder + "/shot.png";
        std::string err;
        ASSERT_TRUE(app->SaveScreenshot(file, c.w, c.h, &err)) << err;
        auto img = Image::LoadFile(file, &err);
        ASSERT_TRUE(img) << err;
        EXPECT_EQ(img->width(), c.w ? c.w : 320);
        EXPECT_EQ(img->GetPixel(img->width() / 2, img->height() / 2), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(img->GetPixel(5, 5), Color32::From(Color::Hex(0x204060)));
    }
    RenderSystem::Get().RemoveScreenDrawer(&overlay);

    camera->gameObject()->SetActive(false);
    std::string err;
    EXPECT_FALSE(app->SaveScreenshot(folder + "/none.png", 0, 0, &err));
    EXPECT_NE(err.find("none.png"), std::string::npos) << err;
}

// Cooldowns read the wall clock: headless, it moves with the fixed frames, however long a frame
// takes, and is the system's clock again once the app stops.
TEST_F(AppTest, HeadlessWallClockFollowsTheFrames) {
    StartApp(64, 64);
    EXPECT_TRUE(WallClock::IsFixed());
    const double start = WallClock::NowSecondsPrecise();
    EXPECT_EQ(start, std::floor(start));
    app->Run(50);  // 50 frames of 0.02 s
    SDL_Delay(30);
    EXPECT_NEAR(WallClock::NowSecondsPrecise() - start, 1.0, 3e-7);
    app->Shutdown();
    EXPECT_FALSE(WallClock::IsFixed());
}

// A run that skips drawing its frames still gives the window's picture of the current frame.
TEST_F(AppTest, AWindowPictureIsDrawnWhenFramesAreNotDrawn) {
    StartApp(64, 64);
    Overlay overlay;
    RenderSystem::Get().AddScreenDrawer(&overlay);
    RenderSystem::Get().drawToBackBuffer = false;
    app->Run(2);
    EXPECT_NE(app->device()->ReadBackBuffer().GetPixel(5, 5), (Color32{255, 255, 255, 255}));
    const std::string file = folder + "/window.png";
    std::string err;
    ASSERT_TRUE(app->SaveWindowScreenshot(file, &err)) << err;
    auto img = Image::LoadFile(file, &err);
    ASSERT_TRUE(img) << err;
    EXPECT_EQ(img->GetPixel(5, 5), (Color32{255, 255, 255, 255}));
    EXPECT_FALSE(RenderSystem::Get().drawToBackBuffer);
    RenderSystem::Get().RemoveScreenDrawer(&overlay);
}

}  // namespace
}  // namespace engine::test
