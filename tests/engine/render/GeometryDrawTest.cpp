// Textured triangles (DrawGeometry, which the UI, text, particles and tile maps draw with) show
// every texel of a point-filtered texture where the texture coordinates say, on the software
// renderer the tests and headless runs use: small textures, mirrored and turned quads, and quads
// whose triangles SDL would merge into one image copy.
#include <cmath>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Every texel a colour of its own (x in red, y in green).
std::shared_ptr<Texture> Texels(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y, {uint8_t((20 + 50 * x) % 256), uint8_t((20 + 60 * y) % 256), 128, 255});
    auto tex = Texture::FromImage(std::move(img));
    tex->filterMode = FilterMode::Point;
    return tex;
}

// Where the quad's corners (bottom-left, bottom-right, top-right, top-left on screen) sit in the
// texture, and which of its two diagonals the triangles share.
struct Layout {
    const char* name;
    Vector2 uv[4];
    int indices[6];
};

const Layout kUpright{"upright", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}};
const Layout kOtherDiagonal{"other diagonal", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 3, 1, 2, 3}};
const Layout kMirrored{"mirrored", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {0, 1, 2, 0, 2, 3}};
const Layout kUpsideDown{"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 3, 1, 2, 3}};
// Turned a quarter counter-clockwise: the texture's x runs up the screen, its y to the left.
const Layout kQuarterTurn{"quarter turn", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {0, 1, 2, 0, 2, 3}};

struct Case {
    int texWidth, texHeight;
    Rect quad;  // target pixels, origin bottom-left
    const Layout* layout;
};

class GeometryDraw : public RenderFixture {
protected:
    // Draws the texture over `c.quad` and checks every pixel whose centre is clearly inside one
    // texel against that texel; returns the number of pixels checked.
    int DrawAndCompare(const Case& c) {
        auto tex = Texels(c.texWidth, c.texHeight);
        const Rect q = c.quad;
        const Vector2 corners[4] = {
            {q.xMin(), q.yMin()}, {q.xMax(), q.yMin()}, {q.xMax(), q.yMax()}, {q.xMin(), q.yMax()}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], Color::White(), c.layout->uv[i]};
        CameraView view;
        view.pixelWidth = kWidth;
        view.pixelHeight = kHeight;
        {
            RenderContext ctx(*device, view);
            ctx.SetSpace(RenderSpace::Screen);
            ctx.FillRect({0, 0, float(kWidth), float(kHeight)}, kBackground.ToColor());
            ctx.DrawGeometry(tex.get(), v, c.layout->indices);
        }
        const Image out = device->ReadBackBuffer();
        const Vector2* uv = c.layout->uv;
        int checked = 0;
        for (int py = int(q.yMin()); py < int(q.yMax()); ++py)
            for (int px = int(q.xMin()); px < int(q.xMax()); ++px) {
                // The texture coordinate at the pixel's centre, in texels.
                const double fx = (px + 0.5 - q.xMin()) / q.width, fy = (py + 0.5 - q.yMin()) / q.height;
                const double u = (uv[0].x + (uv[1].x - uv[0].x) * fx + (uv[3].x - uv[0].x) * fy) * c.texWidth;
                const double t =
                    (uv[0].y + (uv[1].y - uv[0].y) * fx + (uv[3].y - uv[0].y) * fy) * c.texHeight;
                auto onEdge = [](double s) { return std::fabs(s - std::round(s)) < 1e-6; };
                if (onEdge(u) || onEdge(t)) continue;  // between two texels: either is right
                const Color32 want = tex->image().GetPixel(int(std::floor(u)), int(std::floor(t)));
                EXPECT_TRUE(Near(out.GetPixel(px, py), want, 0))
                    << "pixel " << px << "," << py << " should show texel " << int(std::floor(u)) << ","
                    << int(std::floor(t));
                if (::testing::Test::HasFailure()) return checked;
                ++checked;
            }
        // Nothing spills outside the quad.
        EXPECT_TRUE(Near(out.GetPixel(int(q.xMin()) - 1, int(q.yMin())), kBackground, 0));
        EXPECT_TRUE(Near(out.GetPixel(int(q.xMax()), int(q.yMax()) - 1), kBackground, 0));
        return checked;
    }
};

TEST_F(GeometryDraw, PointFilteredTexelsLandWhereTheTextureCoordinatesSay) {
    const Case cases[] = {
        {2, 1, {10, 10, 100, 50}, &kUpright},        // the reported case: two texels, stretched
        {2, 1, {10, 10, 100, 50}, &kOtherDiagonal},  // SDL merges these triangles into a copy
        {2, 1, {10, 10, 100, 50}, &kMirrored},
        {1, 2, {10, 10, 30, 80}, &kUpsideDown},
        {16, 8, {10, 10, 100, 50}, &kUpright},
        {16, 8, {20, 30, 16, 8}, &kUpright},  // one pixel per texel
        {16, 8, {20, 30, 16, 8}, &kMirrored},
        {4, 4, {50, 50, 7, 9}, &kOtherDiagonal},  // sizes that are no multiple of the texture
        {3, 2, {50, 50, 12, 12}, &kQuarterTurn},
        {4, 2, {60, 20, 30, 50}, &kQuarterTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texWidth << "x" << c.texHeight << " texture, " << c.layout->name
                                        << ", " << c.quad.width << "x" << c.quad.height << " pixels");
        int checked = DrawAndCompare(c);
        if (HasFailure()) return;
        EXPECT_GT(checked, int(c.quad.width * c.quad.height) / 2);
    }
}

}  // namespace
}  // namespace engine::test
