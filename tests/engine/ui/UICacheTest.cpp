// The software renderer keeps an unchanged UI as a picture: it must show exactly what drawing the
// UI gives, over whatever the world shows behind it, and any change of any element (however the
// change is made) must reach the screen on the frame it is made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UIPixelTest.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace ui_test;

namespace {

using Path = UISystem::FramePath;

// Pixels of two pictures that differ by more than rounding (a stale or missing element differs far more).
long Differing(const Image& a, const Image& b, int tolerance = 3) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++n;
        }
    return n;
}

class UICacheTest : public UIPixelTest<320, 200> {
protected:
    void SetUp() override {
        UIPixelTest::SetUp();
        if (HasFatalFailure()) return;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        RectTransform* root = canvas->rectTransform();

        panel = Fill("panel", root, {10, 10}, {150, 120}, Color(1, 1, 1, 0.5f));  // the world shows through
        red = Fill("red", panel->rectTransform(), {20, 20}, {40, 30}, Color(1, 0, 0));
        Image checker(4, 4, {20, 20, 200, 255});
        for (int i = 0; i < 4; ++i) checker.SetPixel(i, i, {250, 220, 30, 255});
        texture = Texture::FromImage(std::move(checker));
        picture = Fill("picture", root, {200, 20}, {64, 64}, Color::White());
        picture->SetSprite(Sprite::FromTexture(texture));
        RectTransform* groupRect = At("group", root, {180, 110}, {120, 80});
        group = groupRect->gameObject()->AddComponent<CanvasGroup>();
        label = At("label", groupRect, {0, 0}, {120, 80})->gameObject()->AddComponent<Text>();
        label->SetText("UI");
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color(0, 1, 0);
        overlay = MakePixelCanvas("Overlay", 1);
        badge = Fill("badge", overlay->rectTransform(), {120, 60}, {50, 50}, Color(0, 0, 1));
    }

    // Frames until the UI comes from the cache.
    Image Settle() {
        Image img;
        for (int i = 0; i < 4 && UISystem::Get().lastFramePath() != Path::Cached; ++i) img = Frame();
        EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Cached);
        return img;
    }
    // The same moment drawn without the cache (the frame before is drawn again: no time passes
    // that could move anything).
    Image Uncached() {
        UISystem& ui = UISystem::Get();
        ui.cacheOnSoftwareRenderer = false;
        Image img = Frame();
        ui.cacheOnSoftwareRenderer = true;
        return img;
    }

    Camera* camera = nullptr;
    Canvas* overlay = nullptr;
    UIImage *panel = nullptr, *red = nullptr, *picture = nullptr, *badge = nullptr;
    std::shared_ptr<Texture> texture;
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
};

TEST_F(UICacheTest, AnUnchangedInterfaceIsPutBackAsDrawnOverTheWorldOfEachFrame) {
    const Image direct = Frame();
    EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Direct);
    const Image captured = Frame();
    EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Captured);
    const Image cached = Frame();
    EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Cached);
    EXPECT_EQ(Differing(direct, captured), 0);
    EXPECT_EQ(Differing(direct, cached), 0);

    // The world behind changes; the translucent panel shows the new colour through it.
    camera->backgroundColor = Color(0.1f, 0.6f, 0.2f);
    const Image overNewWorld = Frame();
    EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Cached);
    EXPECT_GT(Differing(cached, overNewWorld), 1000);
    EXPECT_EQ(Differing(Uncached(), overNewWorld), 0);
}

// The picture is put back straight into the back buffer's pixels; SDL putting it back gives the
// very same pixels, over a world of any colour.
TEST_F(UICacheTest, PuttingThePictureBackDirectlyGivesSdlsPixels) {
    const Color backgrounds[] = {Color(0.1f, 0.6f, 0.2f), Color(1, 1, 1), Color(0, 0, 0),
                                 Color(0.7f, 0.2f, 0.9f)};
    for (const Color& background : backgrounds) {
        camera->backgroundColor = background;
        const Image direct = Settle();
        device->directDrawing = false;
        const Image sdl = Frame();
        device->directDrawing = true;
        EXPECT_EQ(UISystem::Get().lastFramePath(), Path::Cached);
        EXPECT_EQ(Differing(direct, sdl, 0), 0);
        EXPECT_EQ(Differing(direct, Uncached()), 0);
    }
}

TEST_F(UICacheTest, EveryChangeOfAnElementReachesTheScreenAtOnce) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::shared_ptr<Sprite> other =
        Sprite::FromTexture(Texture::FromImage(Image(2, 2, {240, 240, 240, 255})));
    const std::vector<Change> changes = {
        {"moved",
         [&] {
             red->rectTransform()->SetAnchoredPosition({60, 50});
         }},
        {"resized",
         [&] {
             red->rectTransform()->SetSizeDelta({70, 20});
         }},
        {"colour set on the field", [&] { red->color = Color(1, 0.5f, 0); }},
        {"text", [&] { label->SetText("OK"); }},
        {"font size", [&] { label->fontSize = 24; }},
        {"hidden", [&] { red->gameObject()->SetActive(false); }},
        {"shown", [&] { red->gameObject()->SetActive(true); }},
        {"disabled", [&] { picture->SetEnabled(false); }},
        {"enabled", [&] { picture->SetEnabled(true); }},
        {"sprite", [&] { picture->SetSprite(other); }},
        {"sprite back", [&] { picture->SetSprite(Sprite::FromTexture(texture)); }},
        {"pixels of its texture",
         [&] {
             const std::vector<uint8_t> white(4 * 4 * 4, 255);
             ASSERT_TRUE(texture->UpdateRegion(0, 0, 4, 4, white));
         }},
        {"scaled",
         [&] {
             picture->transform()->SetLocalScale({0.5f, 1.5f, 1});
         }},
        {"order among siblings", [&] { panel->transform()->SetSiblingIndex(3); }},
        {"group alpha", [&] { group->alpha = 0.3f; }},
        {"a tint fade", [&] { red->CrossFadeColor(Color(0.2f, 0.2f, 0.2f), 0); }},
        {"canvas order", [&] { overlay->sortingOrder = -1; }},
        {"a new element",
         [&] {
             Fill("new", canvas->rectTransform(), {5, 150}, {30, 30}, Color(1, 0, 1));
         }},
        {"screen size",
         [&] {
             ASSERT_TRUE(device->ResizeHeadless(kWidth - 40, kHeight));
             Screen::SetSize(kWidth - 40, kHeight);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const Image before = Settle();
        c.apply();
        const Image after = Frame();
        const Image expected = Uncached();
        ASSERT_EQ(after.width(), expected.width());
        EXPECT_EQ(Differing(after, expected), 0);
        if (after.width() == before.width()) {
            EXPECT_GT(Differing(before, after), 0) << "the change shows";
        }
        // And once the picture is kept again, it keeps the change.
        const Image kept = Settle();
        EXPECT_EQ(Differing(kept, expected), 0);
    }
}

}  // namespace
