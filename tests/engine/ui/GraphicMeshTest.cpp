// The meshes graphics build in their rectangle: simple, aspect-kept and filled images, raw images.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

using namespace engine;
using namespace ui_test;

namespace {

// The bounds of a mesh's positions and of its texture coordinates.
struct Bounds {
    Rect positions, uvs;
};

// Starts from an inside-out box so that the first vertex sets every edge. A mesh with no vertices
// comes back with a minimum of 1e9 and a size of -2e9, which matches none of the expected
// rectangles.
Bounds BoundsOf(const UIMesh& m) {
    float px0 = 1e9f, py0 = 1e9f, px1 = -1e9f, py1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (const Vertex& v : m.vertices) {
        px0 = std::min(px0, v.position.x), py0 = std::min(py0, v.position.y);
        px1 = std::max(px1, v.position.x), py1 = std::max(py1, v.position.y);
        u0 = std::min(u0, v.uv.x), v0 = std::min(v0, v.uv.y), u1 = std::max(u1, v.uv.x),
        v1 = std::max(v1, v.uv.y);
    }
    // Rect holds a corner and a size, so the maxima are turned into widths and heights here.
    return {{px0, py0, px1 - px0, py1 - py0}, {u0, v0, u1 - u0, v1 - v0}};
}

class GraphicMeshTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // The expected positions are local to the centre of this box: x from -100 to 100, y from
        // -50 to 50.
        image = MakeImage("img", canvas->rectTransform(), {0, 0}, {200, 100});
        // 64 x 32 pixels at 100 per unit: 64 x 32 canvas units.
        image->SetSprite(Sprite::FromTexture(Texture::FromImage(Image(64, 32, {255, 255, 255, 255}))));
    }
    // Calls PopulateMesh directly, so the result follows the image's fields and rectangle as they
    // are at the call, with no frame in between.
    Bounds Mesh() {
        UIMesh m;
        image->PopulateMesh(m);
        return BoundsOf(m);
    }
    Canvas* canvas = nullptr;
    UIImage* image = nullptr;
};

TEST_F(GraphicMeshTest, ImageVariantsCoverTheirPart) {
    struct Case {
        const char* name;
        ImageType type;
        bool preserveAspect;
        FillMethod method;
        int origin;
        float amount;
        Rect positions, uvs;
    };
    // A filled image cuts its texture along with its quad instead of squeezing it. A quarter from
    // the right is 0.25 * 200 = 50 wide, from x 50 to 100, and shows u 0.75 to 1. The aspect case
    // looks the same as the stretched one because 64 x 32 and 200 x 100 are both 2:1.
    const Case cases[] = {
        {"simple stretches",
         ImageType::Simple,
         false,
         FillMethod::Horizontal,
         0,
         1,
         {-100, -50, 200, 100},
         {0, 0, 1, 1}},
        {"aspect kept, centred",
         ImageType::Simple,
         true,
         FillMethod::Horizontal,
         0,
         1,
         {-100, -50, 200, 100},
         {0, 0, 1, 1}},
        {"quarter from the left",
         ImageType::Filled,
         false,
         FillMethod::Horizontal,
         0,
         0.25f,
         {-100, -50, 50, 100},
         {0, 0, 0.25f, 1}},
        {"quarter from the right",
         ImageType::Filled,
         false,
         FillMethod::Horizontal,
         1,
         0.25f,
         {50, -50, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {"half from the bottom",
         ImageType::Filled,
         false,
         FillMethod::Vertical,
         0,
         0.5f,
         {-100, -50, 200, 50},
         {0, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one image, so each sets all five fields; otherwise a fill amount or
        // origin would carry over from the case before.
        image->type = c.type;
        image->preserveAspect = c.preserveAspect;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        Bounds b = Mesh();
        EXPECT_EQ(b.positions, c.positions);
        EXPECT_EQ(b.uvs, c.uvs);
    }
    image->type = ImageType::Simple;
    image->preserveAspect = true;
    image->rectTransform()->SetSizeDelta({200, 200});  // a 2:1 sprite in a square keeps 200 x 100
    // The sprite is 200 / 2 = 100 high in the 200 high square, which leaves 50 free above and
    // below.
    EXPECT_EQ(Mesh().positions, (Rect{-100, -50, 200, 100}));
    // Replaces the 200 x 200 size set above with the sprite's own 64 x 32.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().width, 64);
    EXPECT_EQ(image->preferredHeight(), 32);
}

TEST_F(GraphicMeshTest, RawImageShowsItsUvRect) {
    auto* raw =
        MakeBox("raw", canvas->rectTransform(), {0, 0}, {100, 100})->gameObject()->AddComponent<RawImage>();
    raw->texture = Texture::FromImage(Image(40, 20, {255, 255, 255, 255}));
    // The right half of the texture at full height.
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    UIMesh m;
    raw->PopulateMesh(m);
    EXPECT_EQ(BoundsOf(m).uvs, (Rect{0.5f, 0, 0.5f, 1}));
    raw->SetNativeSize();
    // The native size counts just the part shown: 40 * 0.5 = 20 wide and 20 * 1 = 20 high, in
    // place of the 100 x 100 box.
    EXPECT_EQ(raw->rectTransform()->rect().width, 20);
    EXPECT_EQ(raw->rectTransform()->rect().height, 20);
}

}  // namespace
