// What the UI draws, read back from the headless software renderer: images and text at their
// pixels, mirrored by negative scale, clipped by masks, faded by canvas groups, and canvases in order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "UIPixelTest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace ui_test;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// The bounding box of pixels brighter than the background, and the mean x of those in its top half.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    float upperMeanX = 0;
    int count = 0;
};

Ink FindInk(const Image& img, Rect area) {
    Ink ink;
    for (int y = int(area.yMin()); y < int(area.yMax()); ++y)
        for (int x = int(area.xMin()); x < int(area.xMax()); ++x)
            if (img.GetPixel(x, y).g > 128) {
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
                ++ink.count;
            }
    float sum = 0;
    int n = 0;
    for (int y = (ink.y0 + ink.y1) / 2; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x)
            if (img.GetPixel(x, y).g > 128) {
                sum += static_cast<float>(x);
                ++n;
            }
    ink.upperMeanX = n ? sum / static_cast<float>(n) : 0;
    return ink;
}

using UIRenderTest = UIPixelTest<400, 300>;

TEST_F(UIRenderTest, ImageAndTextAtTheirPixels) {
    Fill("red", canvas->rectTransform(), {20, 20}, {100, 60}, Color(1, 0, 0));
    RectTransform* box = At("label", canvas->rectTransform(), {250, 100}, {100, 100});
    auto* text = box->gameObject()->AddComponent<Text>();
    text->SetText("一");  // one horizontal stroke
    text->fontSize = 64;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(0, 1, 0);
    Image img = Frame();
    EXPECT_TRUE(Near(img.GetPixel(70, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.GetPixel(21, 21), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.GetPixel(19, 50), kBlack));
    EXPECT_TRUE(Near(img.GetPixel(121, 50), kBlack));
    EXPECT_TRUE(Near(img.GetPixel(70, 81), kBlack));

    Ink ink = FindInk(img, {0, 0, kWidth, kHeight});
    ASSERT_GT(ink.count, 50);
    // Inside the box, centred on it, and wider than tall.
    EXPECT_GE(ink.x0, 250);
    EXPECT_LE(ink.x1, 350);
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0f, 300, 4);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0f, 150, 12);
    EXPECT_GT(ink.x1 - ink.x0, 4 * (ink.y1 - ink.y0));
}

TEST_F(UIRenderTest, NegativeScaleMirrorsTextAndImages) {
    RectTransform* box =
        MakeBox("label", canvas->rectTransform(), {0, 0}, {120, 120});  // centred at (200, 150)
    auto* text = box->gameObject()->AddComponent<Text>();
    text->SetText("L");
    text->fontSize = 96;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(0, 1, 0);
    Image plain = Frame();
    Ink a = FindInk(plain, {0, 0, kWidth, kHeight});
    ASSERT_GT(a.count, 50);
    // The L's stem is on the left: the upper half's ink lies left of the middle.
    EXPECT_LT(a.upperMeanX, (a.x0 + a.x1) / 2.0f);

    box->transform()->SetLocalScale({-1, 1, 1});
    Image mirrored = Frame();
    Ink b = FindInk(mirrored, {0, 0, kWidth, kHeight});
    EXPECT_GT(b.upperMeanX, (b.x0 + b.x1) / 2.0f);
    EXPECT_NEAR(b.x0, 399 - a.x1, 1);  // reflected about x = 200
    EXPECT_NEAR(b.x1, 399 - a.x0, 1);
    EXPECT_EQ(b.y0, a.y0);

    // An image with a red left half and a blue right half swaps them.
    box->transform()->SetLocalScale({1, 1, 1});
    text->enabled = false;
    Image halves(16, 8, {255, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) halves.SetPixel(x, y, {0, 0, 255, 255});
    auto tex = Texture::FromImage(halves);
    tex->filterMode = FilterMode::Point;
    UIImage* pic = Fill("pic", canvas->rectTransform(), {20, 20}, {80, 40}, Color::White());
    pic->SetSprite(Sprite::FromTexture(tex));
    Image normal = Frame();
    EXPECT_TRUE(Near(normal.GetPixel(30, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(normal.GetPixel(90, 40), {0, 0, 255, 255}));
    pic->rectTransform()->SetPivot({0.5f, 0.5f});  // mirror in place
    pic->rectTransform()->SetAnchoredPosition({60, 40});
    pic->transform()->SetLocalScale({-1, 1, 1});
    Image flipped = Frame();
    EXPECT_TRUE(Near(flipped.GetPixel(30, 40), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(flipped.GetPixel(90, 40), {255, 0, 0, 255}));
}

// Which texel of a sliced sprite a pixel shows along one axis: `d` pixels into an image `size`
// pixels long, over a sprite `texels` long with borders `lo` and `hi`. -1 when the pixel's centre
// falls between two texels of the stretched middle (either may show).
int SlicedTexel(int d, int size, int texels, int lo, int hi) {
    if (d < lo) return d;  // corner or edge: one pixel per texel
    if (d >= size - hi) return texels - (size - d);
    const double t = (d - lo + 0.5) * (texels - lo - hi) / (size - lo - hi);
    if (std::fabs(t - std::round(t)) < 1e-6) return -1;
    return lo + int(std::floor(t));
}

TEST_F(UIRenderTest, SlicedImageStretchedWideKeepsItsCornersAndEdgesAtTheirPixelSize) {
    // 12 x 12 texels, each a colour of its own, with a 4-texel border on every side.
    constexpr int kTex = 12, kBorder = 4;
    Image pixels(kTex, kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x)
            pixels.SetPixel(x, y, {uint8_t(10 + 20 * x), uint8_t(10 + 20 * y), 200, 255});
    auto tex = Texture::FromImage(pixels);
    tex->filterMode = FilterMode::Point;
    const float b = kBorder;
    auto sprite = Sprite::Create(tex, {0, 0, kTex, kTex}, {0.5f, 0.5f}, 100, "panel", {b, b, b, b});
    ASSERT_EQ(UIImage::BorderOf(*sprite).left, b);

    // 100 pixels per unit on the sprite and the canvas: one canvas unit per texel.
    constexpr int kX = 20, kY = 30, kW = 200, kH = 60;
    UIImage* panel = Fill("panel", canvas->rectTransform(), {kX, kY}, {kW, kH}, Color::White());
    panel->SetSprite(sprite);
    panel->type = ImageType::Sliced;
    EXPECT_FLOAT_EQ(panel->preferredWidth(), 2 * b);
    const Image img = Frame();
    int checked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int tx = SlicedTexel(x, kW, kTex, kBorder, kBorder),
                      ty = SlicedTexel(y, kH, kTex, kBorder, kBorder);
            if (tx < 0 || ty < 0) continue;
            ASSERT_TRUE(Near(img.GetPixel(kX + x, kY + y), pixels.GetPixel(tx, ty), 0))
                << "pixel " << x << "," << y << " of the image should show texel " << tx << "," << ty;
            ++checked;
        }
    EXPECT_GT(checked, kW * kH * 3 / 4);
    EXPECT_TRUE(Near(img.GetPixel(kX - 1, kY), kBlack));
    EXPECT_TRUE(Near(img.GetPixel(kX + kW, kY + kH - 1), kBlack));

    // Without fillCenter the middle is left out; the border still draws.
    panel->fillCenter = false;
    const Image hollow = Frame();
    EXPECT_TRUE(Near(hollow.GetPixel(kX + kW / 2, kY + kH / 2), kBlack));
    EXPECT_TRUE(Near(hollow.GetPixel(kX + kW / 2, kY + 1), img.GetPixel(kX + kW / 2, kY + 1), 0));
}

TEST_F(UIRenderTest, MasksClipAndGroupsFade) {
    RectTransform* view = At("view", canvas->rectTransform(), {100, 100}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    Fill("inside", view, {-50, -50}, {200, 200}, Color(1, 0, 0));
    RectTransform* faded = At("faded", canvas->rectTransform(), {250, 20}, {100, 100});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Fill("white", faded, {0, 0}, {100, 100}, Color::White());
    Image img = Frame();
    EXPECT_TRUE(Near(img.GetPixel(150, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.GetPixel(95, 150), kBlack));   // left of the mask
    EXPECT_TRUE(Near(img.GetPixel(150, 205), kBlack));  // above it
    EXPECT_TRUE(Near(img.GetPixel(300, 70), {128, 128, 128, 255}, 2));
}

TEST_F(UIRenderTest, CanvasesDrawBySortingOrderAndElementsByHierarchy) {
    Canvas* top = MakePixelCanvas("Top", 10);
    Fill("blue", top->rectTransform(), {50, 50}, {100, 100}, Color(0, 0, 1));
    Fill("red", canvas->rectTransform(), {0, 0}, {120, 120}, Color(1, 0, 0));
    UIImage* green = Fill("green", canvas->rectTransform(), {0, 0}, {60, 60}, Color(0, 1, 0));
    Image img = Frame();
    EXPECT_TRUE(Near(img.GetPixel(100, 100), {0, 0, 255, 255}));  // the higher canvas wins
    EXPECT_TRUE(Near(img.GetPixel(30, 30), {0, 255, 0, 255}));    // the later sibling is on top
    EXPECT_TRUE(Near(img.GetPixel(110, 20), {255, 0, 0, 255}));
    green->transform()->SetAsFirstSibling();
    img = Frame();
    EXPECT_TRUE(Near(img.GetPixel(30, 30), {255, 0, 0, 255}));
}

}  // namespace
