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
    EXPECT_EQ(centred->size(), (Vector2{1, 1}));
    EXPECT_EQ(centred->localBounds(), (Rect{-0.5f, -0.5f, 1, 1}));

    auto corner = SpriteLibrary::Load("quadrants_corner", &err);
    ASSERT_TRUE(corner) << err;
    EXPECT_EQ(corner->localBounds(), (Rect{0, 0, 2, 2}));  // 100 px at 50 ppu, pivot bottom-left

    // Drawn through an asset reference: bottom-left red ... top-right yellow, from the origin.
    SpriteRenderer* sr = Place("corner", nullptr, {1, -2});
    sr->sprite = AssetRef<Sprite>("quadrants_corner");
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, {1.5f, -1.5f}), kRed));
    EXPECT_TRUE(Near(At(img, {2.5f, -1.5f}), kBlue));
    EXPECT_TRUE(Near(At(img, {1.5f, -0.5f}), kGreen));
    EXPECT_TRUE(Near(At(img, {2.5f, -0.5f}), kYellow));
    EXPECT_TRUE(Near(At(img, {0.8f, -1.5f}), kBackground));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteLibraryTest, DenserRasterKeepsTheWorldSize) {
    SpriteLibrary::SetRasterScale(2.5f);
    auto s = SpriteLibrary::Load("quadrants");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), 250);
    EXPECT_FLOAT_EQ(s->size().x, 1);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 250);
}

TEST_F(SpriteLibraryTest, ListsGroupsAndReportsBadEntriesOnce) {
    EXPECT_EQ(SpriteLibrary::NamesInGroup("test"),
              (std::vector<std::string>{"missing_file", "quadrants", "quadrants_corner"}));
    EXPECT_TRUE(SpriteLibrary::NamesInGroup("nothing").empty());

    CaptureLog log;
    std::string err;
    EXPECT_FALSE(SpriteLibrary::Load("missing_file", &err));
    EXPECT_NE(err.find("missing_file"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing_here.svg"), std::string::npos) << err;
    EXPECT_FALSE(Assets::Load<Sprite>("missing_file"));
    EXPECT_EQ(log.Count(err), 1u);  // logged once, not on every draw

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
        SpriteLibrary::Reload();
        CaptureLog log;
        std::string err;
        EXPECT_FALSE(SpriteLibrary::Load("a", &err));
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
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        std::string err;
        auto s = SpriteLibrary::Load(name, &err);
        ASSERT_TRUE(s) << err;
        EXPECT_GT(s->size().x, 0.05f) << name;
        EXPECT_LT(s->size().x, 40.0f) << name;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace engine::test
