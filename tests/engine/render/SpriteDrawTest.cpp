// Sprites land where the camera says, with the whole world matrix applied: mirroring, rotation
// (turns about x or y foreshorten), non-uniform scale, tint and alpha.
#include <cmath>

#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// A 100 x 100 sprite: red bottom-left, blue bottom-right, green top-left, yellow top-right.
std::shared_ptr<Sprite> Quadrants() {
    // Rows count from the bottom, so y < 50 is the lower half. With four different colours, each
    // mirroring or quarter turn gives its own arrangement.
    Image img(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            img.SetPixel(x, y, y < 50 ? (x < 50 ? kRed : kBlue) : (x < 50 ? kGreen : kYellow));
    return Sprite::FromTexture(Texture::FromImage(std::move(img)));
}

using SpriteDraw = RenderFixture;

TEST_F(SpriteDraw, LandsOnThePixelsOfItsWorldPosition) {
    // The positions include fractions and places near the edges, but each sprite stays fully in
    // view: (9, 4) is centred on pixel (380, 180) and reaches 390 and 190 in a 400 x 200 frame.
    const Vector2 positions[] = {{0, 0}, {2, 1}, {-7.5f, -3.25f}, {9, 4}};
    for (Vector2 p : positions) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        SpriteRenderer* sr = Place("s", Solid(kRed), p);  // 1 x 1 unit = 20 x 20 pixels
        Image img = Frame();
        // World (x, y) is pixel (200 + 20x, 100 + 20y); the sprite covers +-10 pixels around it.
        int cx = 200 + int(std::lround(20 * p.x)), cy = 100 + int(std::lround(20 * p.y));
        EXPECT_TRUE(Near(img.GetPixel(cx, cy), kRed));
        // The edge is 10 pixels from the centre. Probing at 8 and 12 leaves two pixels either way,
        // so rounding at the edge cannot decide the result.
        EXPECT_TRUE(Near(img.GetPixel(cx - 8, cy + 8), kRed));
        EXPECT_TRUE(Near(img.GetPixel(cx + 8, cy - 8), kRed));
        EXPECT_TRUE(Near(img.GetPixel(cx - 12, cy), kBackground));
        EXPECT_TRUE(Near(img.GetPixel(cx, cy + 12), kBackground));
        Object::DestroyImmediate(sr->gameObject());
    }
}

// The four colours are named by where they appear on screen, not by the sprite's own corners.
struct PoseCase {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    bool flipX, flipY;
    Color32 bottomLeft, bottomRight, topLeft, topRight;
};

TEST_F(SpriteDraw, MirrorsAndTurnsWithItsTransform) {
    // Flips apply before the turn. In "z 90 and flipX" the flip puts yellow at the top left, and
    // the counter-clockwise turn then carries it to the bottom left. Turning first would leave red
    // there. The half turns about x and y also show that a sprite seen from behind is still drawn,
    // mirrored.
    const PoseCase cases[] = {
        {"identity", {0, 0, 0}, {3, 3, 1}, false, false, kRed, kBlue, kGreen, kYellow},
        {"negative x scale", {0, 0, 0}, {-3, 3, 1}, false, false, kBlue, kRed, kYellow, kGreen},
        {"flipX", {0, 0, 0}, {3, 3, 1}, true, false, kBlue, kRed, kYellow, kGreen},
        {"negative x scale and flipX", {0, 0, 0}, {-3, 3, 1}, true, false, kRed, kBlue, kGreen, kYellow},
        {"negative y scale", {0, 0, 0}, {3, -3, 1}, false, false, kGreen, kYellow, kRed, kBlue},
        {"flipY", {0, 0, 0}, {3, 3, 1}, false, true, kGreen, kYellow, kRed, kBlue},
        {"z 90", {0, 0, 90}, {3, 3, 1}, false, false, kGreen, kRed, kYellow, kBlue},
        {"z 89", {0, 0, 89}, {3, 3, 1}, false, false, kGreen, kRed, kYellow, kBlue},
        {"z 270", {0, 0, 270}, {3, 3, 1}, false, false, kBlue, kYellow, kRed, kGreen},
        {"z 90 and flipX", {0, 0, 90}, {3, 3, 1}, true, false, kYellow, kBlue, kGreen, kRed},
        {"y 180", {0, 180, 0}, {3, 3, 1}, false, false, kBlue, kRed, kYellow, kGreen},
        {"x 180", {180, 0, 0}, {3, 3, 1}, false, false, kGreen, kYellow, kRed, kBlue},
    };
    SpriteRenderer* sr = Place("q", Quadrants());
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One sprite serves all cases, so every case sets all four properties and nothing carries
        // over from the case before.
        sr->transform()->SetLocalEulerAngles(c.euler);
        sr->transform()->SetLocalScale(c.scale);
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        Image img = Frame();
        // At scale 3 the sprite reaches 1.5 units from its centre, so 0.75 is the middle of each
        // quadrant, far enough from the borders for the 89 degree case too.
        EXPECT_TRUE(Near(At(img, {-0.75f, -0.75f}), c.bottomLeft));
        EXPECT_TRUE(Near(At(img, {0.75f, -0.75f}), c.bottomRight));
        EXPECT_TRUE(Near(At(img, {-0.75f, 0.75f}), c.topLeft));
        EXPECT_TRUE(Near(At(img, {0.75f, 0.75f}), c.topRight));
    }
}

TEST_F(SpriteDraw, TurnAboutYForeshortensAndNonUniformScaleStretches) {
    SpriteRenderer* sr = Place("q", Quadrants());
    sr->transform()->SetLocalScale({3, 3, 1});
    // The cosine of 60 degrees is 0.5, so the half width drops from 1.5 to 0.75: x = 0.5 is inside
    // and x = 1.0 is outside. The height keeps its half of 1.5, so y = 1.2 stays inside.
    sr->transform()->SetLocalEulerAngles({0, 60, 0});  // 3 units wide seen as 1.5
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, {-0.5f, -1.2f}), kRed));
    EXPECT_TRUE(Near(At(img, {0.5f, 1.2f}), kYellow));
    EXPECT_TRUE(Near(At(img, {-1.0f, -1.2f}), kBackground));
    EXPECT_TRUE(Near(At(img, {1.0f, 1.2f}), kBackground));

    sr->transform()->SetLocalEulerAngles({});
    sr->transform()->SetLocalScale({4, 2, 1});  // 4 x 2 units
    img = Frame();
    EXPECT_TRUE(Near(At(img, {1.8f, 0.8f}), kYellow));
    EXPECT_TRUE(Near(At(img, {-1.8f, -0.8f}), kRed));
    // The half height is now 1, so y = 1.2, which was inside the turned sprite, shows the
    // background.
    EXPECT_TRUE(Near(At(img, {0.5f, 1.2f}), kBackground));
}

TEST_F(SpriteDraw, ShearedQuadsFollowTheirWorldMatrix) {
    // A turned child of a stretched parent is a parallelogram on screen (drawn as triangles).
    GameObject* parent = GameObject::Create("parent");
    // The uneven scale must sit on the parent, so that it acts after the child's turn and skews
    // it. On the child itself it would only give a turned rectangle.
    parent->transform()->SetLocalScale({2, 1, 1});
    SpriteRenderer* sr = Place("q", Quadrants(), {}, parent->transform());
    const Vector3 eulers[] = {{0, 0, 45}, {60, 0, 30}, {0, 50, 20}, {30, 40, 0}};
    // Centres of the quadrants in the sprite's own space, where it is 1 x 1 unit. TransformPoint
    // takes them through the parent's scale as well, so the same four points serve every angle.
    const struct {
        Vector2 local;
        Color32 colour;
    } quadrants[] = {{{-0.25f, -0.25f}, kRed},
                     {{0.25f, -0.25f}, kBlue},
                     {{-0.25f, 0.25f}, kGreen},
                     {{0.25f, 0.25f}, kYellow}};
    for (Vector3 e : eulers) {
        SCOPED_TRACE(testing::Message() << "euler " << e.x << "," << e.y << "," << e.z);
        sr->transform()->SetLocalEulerAngles(e);
        sr->transform()->SetLocalScale({4, 4, 1});
        Image img = Frame();
        for (const auto& q : quadrants)
            EXPECT_TRUE(Near(At(img, sr->transform()->TransformPoint(q.local)), q.colour));
    }
}

TEST_F(SpriteDraw, MirroredParentCarriesItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({-1, 1, 1});
    // The parent's mirroring moves the child's centre from x = 2 to x = -2 and swaps its halves.
    // It then spans -3.5 to -0.5, with blue centred at -2.75 and red at -1.25.
    SpriteRenderer* child = Place("child", Quadrants(), {2, 0, 0}, parent->transform());
    child->transform()->SetLocalScale({3, 3, 1});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, {-2.75f, -0.75f}), kBlue));  // mirrored about the parent's origin
    EXPECT_TRUE(Near(At(img, {-1.25f, -0.75f}), kRed));
}

TEST_F(SpriteDraw, TintMultipliesAndAlphaBlends) {
    SpriteRenderer* sr = Place("white", Solid({255, 255, 255, 255}));
    // The tint multiplies white channel by channel: 0.5 * 255 is 127.5, which rounds to 128.
    sr->color = {1, 0.5f, 0, 1};
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), {255, 128, 0, 255}));
    // Red is 0.5 * 255 + 0.5 * 10 = 132.5, or 133. Green and blue are half the background's 20 and
    // 30. The frame's own alpha stays 255.
    sr->color = {1, 0, 0, 0.5f};
    // Half red over the background (10, 20, 30).
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), {133, 10, 15, 255}));
    sr->color = {1, 1, 1, 0};
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kBackground));
}

TEST_F(SpriteDraw, DisabledInactiveAndOffscreenSpritesAreNotDrawn) {
    SpriteRenderer* disabled = Place("disabled", Solid(kRed), {-3, 0});
    disabled->SetEnabled(false);
    SpriteRenderer* inactive = Place("inactive", Solid(kRed), {3, 0});
    inactive->gameObject()->SetActive(false);
    // The view is 20 units wide, so x = 100 lies far outside it.
    Place("far", Solid(kRed), {100, 0});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, {-3, 0}), kBackground));
    EXPECT_TRUE(Near(At(img, {3, 0}), kBackground));
    // Only the far sprite counts as culled. The disabled and inactive ones are left out before
    // that test, or the count would be 3. The figures belong to the last frame, so they are read
    // after Frame().
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().culled, 1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().drawCalls, 0);
}

TEST_F(SpriteDraw, TexturesUploadAgainToANewDevice) {
    Place("s", Solid(kBlue));
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kBlue));
    // The old device is destroyed before the new one is created. Assigning directly would have
    // both alive for a moment.
    device.reset();
    std::string err;
    device = GraphicsDevice::CreateHeadless(kWidth, kHeight, &err);
    ASSERT_TRUE(device) << err;
    // The sprite and its texture are the same objects as before, so blue appears only if the
    // texture is uploaded again rather than taken as already present.
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kBlue));
}

}  // namespace
}  // namespace engine::test
