// Partial texture updates: a rectangle of new pixels replaces exactly those pixels, in memory and
// in the device's copy, whichever way the texture is drawn; a new device gets them too; bad
// rectangles change nothing.
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

constexpr int kTexW = 8, kTexH = 6;
constexpr Color32 kOld{200, 40, 40, 255};

// A block of distinct pixels `cols` wide (rows top first), of which updates take the left part.
struct Block {
    int cols, rows;
    std::vector<uint8_t> rgba;
    Color32 At(int col, int row) const {  // row counted from the top
        const uint8_t* p = &rgba[(size_t(row) * size_t(cols) + size_t(col)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Block MakeBlock(int cols, int rows) {
    Block b{cols, rows, {}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            b.rgba.insert(b.rgba.end(), {uint8_t(30 + 25 * c), uint8_t(60 + 40 * r), 220, 255});
    return b;
}

class TextureUpdate : public RenderFixture {
protected:
    static constexpr Vector2 kCorner{10, 20};  // where the texture's bottom-left pixel is drawn

    // Draws the texture at one pixel per texel, as an image copy or as triangles.
    Image Draw(const Texture& tex, bool triangles) {
        CameraView view;
        view.pixelWidth = kWidth;
        view.pixelHeight = kHeight;
        {
            RenderContext ctx(*device, view);
            ctx.SetSpace(RenderSpace::Screen);
            ctx.FillRect({0, 0, float(kWidth), float(kHeight)}, kBackground.ToColor());
            const Rect r{kCorner.x, kCorner.y, float(tex.width()), float(tex.height())};
            if (triangles) {
                const Vertex v[4] = {{{r.xMin(), r.yMin()}, Color::White(), {0, 0}},
                                     {{r.xMax(), r.yMin()}, Color::White(), {1, 0}},
                                     {{r.xMax(), r.yMax()}, Color::White(), {1, 1}},
                                     {{r.xMin(), r.yMax()}, Color::White(), {0, 1}}};
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                ctx.DrawGeometry(&tex, v, indices);
            } else {
                ctx.DrawTexturedQuad(&tex, Matrix4x4{}, r, {0, 0, 1, 1});
            }
        }
        return device->ReadBackBuffer();
    }

    // Every texel of the texture's image, and of the drawn picture, is `want(x, y)`.
    template <typename Want>
    void ExpectPixels(const Texture& tex, Want want) {
        for (bool triangles : {false, true}) {
            SCOPED_TRACE(triangles ? "drawn as triangles" : "drawn as an image copy");
            const Image drawn = Draw(tex, triangles);
            for (int y = 0; y < tex.height(); ++y)
                for (int x = 0; x < tex.width(); ++x) {
                    ASSERT_EQ(tex.image().GetPixel(x, y), want(x, y)) << "texel " << x << "," << y;
                    ASSERT_TRUE(Near(drawn.GetPixel(int(kCorner.x) + x, int(kCorner.y) + y), want(x, y), 0))
                        << "drawn texel " << x << "," << y;
                }
        }
    }
};

TEST_F(TextureUpdate, ReplacesOneRectangleInMemoryAndOnTheDevice) {
    auto tex = Texture::FromImage(Image(kTexW, kTexH, kOld));
    tex->filterMode = FilterMode::Point;
    ExpectPixels(*tex, [](int, int) { return kOld; });  // uploaded to the device

    // 3 x 2 pixels taken from a block 5 wide, placed with their bottom-left at (2, 1); then a
    // column down the texture's right edge, which also reaches its bottom row.
    const Block block = MakeBlock(5, 2);
    ASSERT_TRUE(tex->UpdateRegion(2, 1, 3, 2, block.rgba, block.cols * 4));
    const Block edge = MakeBlock(1, 4);
    ASSERT_TRUE(tex->UpdateRegion(kTexW - 1, 0, 1, 4, edge.rgba));
    auto want = [&](int x, int y) {
        if (x >= 2 && x < 5 && y >= 1 && y < 3) return block.At(x - 2, 2 - y);  // rows top first
        if (x == kTexW - 1 && y < 4) return edge.At(0, 3 - y);
        return kOld;
    };
    ExpectPixels(*tex, want);

    // A new device uploads what memory holds, updates included.
    device.reset();
    std::string err;
    device = GraphicsDevice::CreateHeadless(kWidth, kHeight, &err);
    ASSERT_TRUE(device) << err;
    ExpectPixels(*tex, want);

    // Updated while the device copy is still to be made: the first draw shows it.
    auto fresh = Texture::FromImage(Image(kTexW, kTexH, kOld));
    fresh->filterMode = FilterMode::Point;
    ASSERT_TRUE(fresh->UpdateRegion(2, 1, 3, 2, block.rgba, block.cols * 4));
    ASSERT_TRUE(fresh->UpdateRegion(kTexW - 1, 0, 1, 4, edge.rgba));
    ExpectPixels(*fresh, want);
}

TEST_F(TextureUpdate, BadRectanglesChangeNothing) {
    auto tex = Texture::FromImage(Image(kTexW, kTexH, kOld));
    const Image before = tex->image();
    const std::vector<uint8_t> pixels(size_t(kTexW) * kTexH * 4 * 2, 255);
    struct Case {
        const char* name;
        int x, y, w, h;
        size_t bytes;
        int pitch;
    };
    const Case cases[] = {
        {"left of the texture", -1, 0, 2, 2, 16, 0},
        {"below it", 0, -1, 2, 2, 16, 0},
        {"past the right edge", kTexW - 1, 0, 2, 1, 8, 0},
        {"past the top", 0, kTexH - 1, 1, 2, 8, 0},
        {"empty", 2, 2, 0, 3, 16, 0},
        {"fewer bytes than pixels", 0, 0, 2, 2, 15, 0},
        {"fewer bytes than the pitch asks", 0, 0, 2, 2, 23, 16},
        {"pitch shorter than a row", 0, 0, 2, 2, 64, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(tex->UpdateRegion(c.x, c.y, c.w, c.h, std::span(pixels).first(c.bytes), c.pitch));
        EXPECT_EQ(tex->image(), before);
    }
    // The whole texture is a valid rectangle.
    EXPECT_TRUE(tex->UpdateRegion(0, 0, kTexW, kTexH, std::span(pixels).first(size_t(kTexW) * kTexH * 4)));
    EXPECT_EQ(tex->image(), Image(kTexW, kTexH, {255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::test
