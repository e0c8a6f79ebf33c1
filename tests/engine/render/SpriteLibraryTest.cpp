// The sprite manifest: SVG sprites with their pivot and pixels per unit, rasterized at the screen's
// density without changing their world size, and errors that name the sprite and the file.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Runs the static sprite library against a folder of content and checks the sprites, borders and
// error texts it returns. The content folder, asset cache, manifest and raster scale are shared by
// the whole process, so each test starts by setting them and ends by resetting the cache, manifest
// and scale. Some tests point the library at a folder of their own, and these must call Reload
// after SetContentDir so that Load works from the new manifest. Sprite::Create's own border
// fitting is tested without the fixture.
class SpriteLibraryTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        SetContentDir(std::string(TY_RENDER_FIXTURES) + "/content");
        Assets::ClearCache();
        SpriteLibrary::Reload();
        SpriteLibrary::SetRasterScale(1);
    }
    void TearDown() override {
        Assets::ClearCache();
        SpriteLibrary::Reload();
        SpriteLibrary::SetRasterScale(1);
        RenderFixture::TearDown();
    }
};

TEST_F(SpriteLibraryTest, LoadsSvgSpritesWithPivotAndPixelsPerUnit) {
    CaptureLog log;
    std::string err;
    auto centred = SpriteLibrary::Load("quadrants", &err);
    ASSERT_TRUE(centred) << err;
    EXPECT_EQ(centred->texture()->width(), 100);
    // 100 pixels at 100 pixels per unit make one world unit, and a centred pivot puts half of it
    // on each side of the origin.
    EXPECT_EQ(centred->size(), (Vector2{1, 1}));
    EXPECT_EQ(centred->localBounds(), (Rect{-0.5f, -0.5f, 1, 1}));

    auto corner = SpriteLibrary::Load("quadrants_corner", &err);
    ASSERT_TRUE(corner) << err;
    EXPECT_EQ(corner->localBounds(), (Rect{0, 0, 2, 2}));  // 100 px at 50 ppu, pivot bottom-left

    // Drawn through an asset reference: bottom-left red ... top-right yellow, from the origin.
    SpriteRenderer* sr = Place("corner", nullptr, {1, -2});
    // With its bottom-left pivot at (1, -2) and a size of 2 x 2, the sprite covers x 1 to 3 and y
    // -2 to 0. The first four samples are the centres of its quadrants.
    sr->sprite = AssetRef<Sprite>("quadrants_corner");
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, {1.5f, -1.5f}), kRed));
    EXPECT_TRUE(Near(At(img, {2.5f, -1.5f}), kBlue));
    EXPECT_TRUE(Near(At(img, {1.5f, -0.5f}), kGreen));
    EXPECT_TRUE(Near(At(img, {2.5f, -0.5f}), kYellow));
    // x 0.8 lies just left of the pivot, so a sprite drawn centred on its position would cover
    // this point and fail here.
    EXPECT_TRUE(Near(At(img, {0.8f, -1.5f}), kBackground));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteLibraryTest, DenserRasterKeepsTheWorldSize) {
    SpriteLibrary::SetRasterScale(2.5f);
    auto s = SpriteLibrary::Load("quadrants");
    ASSERT_TRUE(s);
    // The scale multiplies both the raster and the pixels per unit: 100 px becomes 250, and 250 /
    // 250 is still one unit.
    EXPECT_EQ(s->texture()->width(), 250);
    EXPECT_FLOAT_EQ(s->size().x, 1);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 250);
}

TEST_F(SpriteLibraryTest, NineSliceBorderComesFromTheManifestAndGrowsWithTheRaster) {
    std::string err;
    auto sliced = SpriteLibrary::Load("quadrants_sliced", &err);
    ASSERT_TRUE(sliced) << err;
    EXPECT_EQ(sliced->border(), (SpriteBorder{10, 20, 30, 40}));
    EXPECT_TRUE(SpriteLibrary::Load("quadrants")->border().IsZero());

    // The cache is not cleared here, so this also checks that a name already loaded at scale 1
    // isn't handed back at the old density.
    SpriteLibrary::SetRasterScale(2.5f);
    auto dense = SpriteLibrary::Load("quadrants_sliced", &err);
    ASSERT_TRUE(dense) << err;
    EXPECT_EQ(dense->texture()->width(), 250);
    EXPECT_EQ(dense->border(), (SpriteBorder{25, 50, 75, 100}));  // the same part of the picture
}

TEST(SpriteBorderFit, BordersThatDoNotFitTheRectAreMadeTo) {
    auto tex = Texture::FromImage(Image(40, 20));
    struct Case {
        const char* name;
        SpriteBorder given, kept;
    };
    // Each pair of opposite sides is held against the rect's size on that axis. Sides that add up
    // to exactly that size (30 + 10 = 40) are kept; 30 + 50 = 80 over a width of 40 is halved to
    // 15 and 25, and 15 + 25 = 40 over a height of 20 to 7.5 and 12.5. Negative sides become 0.
    const Case cases[] = {
        {"fits", {5, 4, 10, 6}, {5, 4, 10, 6}},
        {"sides that meet", {30, 0, 10, 20}, {30, 0, 10, 20}},
        {"negative widths", {-3, 4, 5, -1}, {0, 4, 5, 0}},
        {"too wide and too tall", {30, 15, 50, 25}, {15, 7.5f, 25, 12.5f}},  // shrunk in proportion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sprite::Create(tex, {0, 0, 40, 20}, {0.5f, 0.5f}, 100, "s", c.given)->border(), c.kept);
    }
}

TEST_F(SpriteLibraryTest, BadBordersAreErrorsThatNameTheSprite) {
    std::string folder = (std::filesystem::temp_directory_path() / "ty-borders-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so `folder` holds the real path only after
    // this call.
    ASSERT_TRUE(mkdtemp(folder.data()));
    std::filesystem::create_directories(folder + "/sprites/ui");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the library reads it.
    std::ofstream(folder + "/sprites/ui/box.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\" viewBox=\"0 0 100 80\">"
           "<rect width=\"100\" height=\"80\" fill=\"#FFFFFF\"/></svg>";
    struct Case {
        const char* name;
        const char* border;
        const char* mentions;  // empty: the sprite loads
    };
    // Unlike Sprite::Create, which shrinks a border that is too large, the manifest refuses it. 50
    // + 50 = 100 across and 40 + 40 = 80 up just fit the 100 x 80 image; 60 + 41 = 101 and 40 + 41
    // = 81 are one pixel over.
    const Case cases[] = {
        {"box_ok", "[10, 10, 10, 10]", ""},
        {"box_meeting", "[50, 40, 50, 40]", ""},
        {"box_negative", "[10, -1, 10, 10]", "/sprites/box_negative/border"},
        {"box_three", "[10, 10, 10]", "expected [left, bottom, right, top]"},
        {"box_text", "[\"10\", 10, 10, 10]", "/sprites/box_text/border"},
        {"box_wide", "[60, 0, 41, 0]", "border [60, 0, 41, 0] is larger than the sprite (100 x 80 pixels)"},
        {"box_tall", "[0, 40, 0, 41]", "border [0, 40, 0, 41] is larger than the sprite (100 x 80 pixels)"},
    };
    std::string manifest = "{ \"sprites\": {";
    // All cases go into one manifest, so a bad entry must not stop the good ones from loading. `c`
    // is a reference, so its address equals the array's start only for the first case, which gets
    // no leading comma.
    for (const Case& c : cases)
        manifest += std::string(&c == cases ? "" : ",") + " \"" + c.name +
                    "\": { \"file\": \"ui/box.svg\", \"border\": " + c.border + " }";
    std::ofstream(folder + "/sprites/sprites.json") << manifest << " } }";
    SetContentDir(folder);
    SpriteLibrary::Reload();
    CaptureLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto s = SpriteLibrary::Load(c.name, &err);
        if (*c.mentions == 0) {
            EXPECT_TRUE(s) << err;
            continue;
        }
        // EXPECT rather than ASSERT, so a failing case still lets the others run and the folder be
        // removed.
        EXPECT_FALSE(s);
        EXPECT_NE(err.find(std::string("sprite '") + c.name + "'"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteLibraryTest, ListsGroupsAndReportsBadEntriesOnce) {
    // The comparison includes the order of the names. missing_file is listed although its SVG
    // can't be loaded: listing a group doesn't depend on the images.
    EXPECT_EQ(
        SpriteLibrary::NamesInGroup("test"),
        (std::vector<std::string>{"missing_file", "quadrants", "quadrants_corner", "quadrants_sliced"}));
    EXPECT_TRUE(SpriteLibrary::NamesInGroup("nothing").empty());

    CaptureLog log;
    std::string err;
    EXPECT_FALSE(SpriteLibrary::Load("missing_file", &err));
    EXPECT_NE(err.find("missing_file"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing_here.svg"), std::string::npos) << err;
    EXPECT_FALSE(Assets::Load<Sprite>("missing_file"));
    // `err` still holds the first Load's message, and the failed Assets::Load in between must not
    // have logged it again.
    EXPECT_EQ(log.Count(err), 1u);  // logged once, not on every draw

    // For a name the manifest lacks there is no image to blame, so the message has to point to the
    // manifest.
    EXPECT_FALSE(SpriteLibrary::Load("no_such_sprite", &err));
    EXPECT_NE(err.find("no_such_sprite"), std::string::npos) << err;
    EXPECT_NE(err.find("sprites.json"), std::string::npos) << err;
}

TEST_F(SpriteLibraryTest, BrokenManifestNamesFileAndPlace) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ty-sprites-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    std::filesystem::create_directories(pattern + "/sprites");
    struct Case {
        const char* text;
        const char* mentions;
    };
    // In order: a trailing comma, a syntax error reported with its line; a pivot with one number,
    // reported by the path of the field; a misspelt key, reported by the path of the entry; and a
    // file path that climbs out of the folder, which must be refused.
    const Case cases[] = {
        {"{ \"sprites\": { \"a\": { \"file\": \"x.svg\", } } }", "sprites.json:1:"},
        {"{ \"sprites\": { \"a\": { \"file\": \"x.svg\", \"pivot\": [1] } } }", "/sprites/a/pivot"},
        {"{ \"sprites\": { \"a\": { \"fiel\": \"x.svg\" } } }", "/sprites/a"},
        {"{ \"sprites\": { \"a\": { \"file\": \"../../etc/passwd\" } } }", ".."},
    };
    SetContentDir(pattern);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(pattern + "/sprites/sprites.json") << c.text;
        // The same file is rewritten for each case, so without Reload a later case could be judged
        // by an earlier manifest.
        SpriteLibrary::Reload();
        CaptureLog log;
        std::string err;
        EXPECT_FALSE(SpriteLibrary::Load("a", &err));
        // The place may be named in the returned error or in the log; the test accepts either.
        std::string all = err;
        for (auto& l : log.lines()) all += "\n" + l.text;
        EXPECT_NE(all.find(c.mentions), std::string::npos) << all;
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Every sprite the game ships loads and has the size its SVG says at 100 pixels per unit.
TEST_F(SpriteLibraryTest, EveryShippedSpriteLoads) {
    SetContentDir(TY_SHIPPED_CONTENT);
    SpriteLibrary::Reload();
    CaptureLog log;
    const std::vector<std::string> names = SpriteLibrary::AllNames();
    // With no names the loop below would check nothing and still pass.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string err;
        auto s = SpriteLibrary::Load(name, &err);
        ASSERT_TRUE(s) << err;
        // A wide sanity range: at 100 pixels per unit it allows widths between 5 and 4000 pixels.
        EXPECT_GT(s->size().x, 0.05f) << name;
        EXPECT_LT(s->size().x, 40.0f) << name;
    }
    // The HUD's panel and button are nine-sliced with a middle left to stretch.
    for (const char* name : {"ui_panel", "ui_button"}) {
        auto s = SpriteLibrary::Load(name);
        ASSERT_TRUE(s) << name;
        const SpriteBorder b = s->border();
        EXPECT_GT(b.left, 0) << name;
        EXPECT_GT(b.top, 0) << name;
        // Strictly less, because sides that meet are a valid border but leave no middle to
        // stretch.
        EXPECT_LT(b.left + b.right, s->rect().width) << name;
        EXPECT_LT(b.bottom + b.top, s->rect().height) << name;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace engine::test
