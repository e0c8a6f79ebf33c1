// Text with the real CJK font: finding it, measuring Chinese and Latin strings, wrapping (Chinese
// between characters, Latin at spaces, punctuation kept with its word), and sizing text boxes.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "UITestSupport.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
using namespace ui_test;

namespace {

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::string error;
        font = Font::Default(&error);
        ASSERT_TRUE(font) << error;
        canvas = MakeCanvas();
    }
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 32) {
        RectTransform* r = MakeBox("Text", canvas->rectTransform(), {0, 0}, size);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->fontSize = fontSize;
        t->SetText(s);
        return t;
    }
    // The strings of the laid-out lines.
    static std::vector<std::u32string> Lines(const TextLayoutResult& l) {
        std::vector<std::u32string> out;
        for (const TextLine& line : l.lines)
            out.emplace_back(l.chars.begin() + line.start, l.chars.begin() + line.end);
        return out;
    }
    std::shared_ptr<Font> font;
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, DefaultFontIsACjkFaceFoundThroughFontconfig) {
    EXPECT_TRUE(font->HasGlyph(U'中'));
    EXPECT_TRUE(font->HasGlyph(U'A'));
    std::string family = font->familyName();
    EXPECT_TRUE(family.find("WenQuanYi") != std::string::npos || family.find("Noto") != std::string::npos)
        << family;
}

TEST_F(TextTest, PreferredWidthOfChineseAndLatinStrings) {
    // SDL_ttf's own measurement of the same face is the reference for Latin (it adds up exact
    // advances, text layout whole pixels: up to half a pixel apart per character); CJK glyphs are
    // one em wide, so four of them at 32 px are 128 px.
    TTF_Font* ttf = font->TtfAt(32);
    ASSERT_TRUE(ttf);
    struct Case {
        const char* text;
        float width;
    };
    int helloW = 0, helloH = 0, mixW = 0, mixH = 0;
    TTF_SizeUTF8(ttf, "Hello, World", &helloW, &helloH);
    TTF_SizeUTF8(ttf, "Tumbleyard 翻滚院子", &mixW, &mixH);
    const Case cases[] = {
        {"你好世界", 128},
        {"Hello, World", static_cast<float>(helloW)},
        {"Tumbleyard 翻滚院子", static_cast<float>(mixW)},
        {"短\n长一点的一行", 6 * 32},  // the widest line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, {50, 50});
        float chars = static_cast<float>(TextLayout::DecodeUtf8(c.text).size());
        EXPECT_NEAR(t->preferredWidth(), c.width, 0.5f * chars + 1);
    }
    Text* chinese = MakeText("你好世界", {500, 50});
    EXPECT_FLOAT_EQ(chinese->preferredHeight(), static_cast<float>(font->LineMetrics(32).lineSkip));
    chinese->rectTransform()->SetSizeDelta({100, 50});  // three to a line: two lines
    EXPECT_FLOAT_EQ(chinese->preferredHeight(), 2.0f * static_cast<float>(font->LineMetrics(32).lineSkip));
}

TEST_F(TextTest, LongChineseStringWrapsWithinItsBox) {
    const std::string s = "这是一个很长的中文句子没有空格所以需要换行";  // 21 characters
    Text* t = MakeText(s, {200, 400});                                   // six 32 px characters fit in 200
    const TextLayoutResult& l = t->layout();
    ASSERT_EQ(l.lines.size(), 4u);
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 200);
    EXPECT_EQ(l.lines[0].end - l.lines[0].start, 6);
    EXPECT_EQ(l.lines[3].end - l.lines[3].start, 3);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 4 * l.lineHeight);
    EXPECT_EQ(t->visibleLineCount(), 4);
}

TEST_F(TextTest, LineBreakingRules) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    };
    // Room for "OK" and half a Chinese character, but for two Chinese characters on their own.
    float mixed = std::max(64.0f, TextLayout::Layout(*font, 32, "OK", false, 0).width + 16);
    const Case cases[] = {
        {"a comma never starts a line", "一二三四五六，七", 192, {U"一二三四五", U"六，七"}},
        {"an opening bracket stays with what follows", "一二三四五「六」", 192, {U"一二三四五", U"「六」"}},
        {"explicit line breaks", "上\n下", 1000, {U"上", U"下"}},
        {"Latin and Chinese break between them", "OK好的", mixed, {U"OK", U"好的"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(TextLayout::Layout(*font, 32, c.text, true, c.width)), c.lines);
    }
}

TEST_F(TextTest, LatinWrapsAtSpacesAndBreaksOverlongWords) {
    TextLayoutResult l = TextLayout::Layout(*font, 32, "the quick brown fox jumps", true, 180);
    ASSERT_GE(l.lines.size(), 2u);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& line = l.lines[i];
        EXPECT_LE(line.width, 180);
        // Every line but the last ends after a space: words stay whole.
        if (i + 1 < l.lines.size()) {
            EXPECT_EQ(l.chars[line.end - 1], U' ');
        }
        EXPECT_NE(l.chars[line.start], U' ');
    }
    TextLayoutResult word = TextLayout::Layout(*font, 32, "Supercalifragilistic", true, 100);
    EXPECT_GT(word.lines.size(), 2u);
    for (const TextLine& line : word.lines) EXPECT_LE(line.width, 100);
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    Text* t = MakeText("一\n二\n三\n四", {100, 0});
    float lh = t->layout().lineHeight;
    t->rectTransform()->SetSizeDelta({100, lh * 2.5f});
    EXPECT_EQ(t->visibleLineCount(), 2);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->visibleLineCount(), 4);
}

TEST_F(TextTest, ContentSizeFitterSizesATextBox) {
    Text* t = MakeText("Hello", {10, 10});
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(t->rectTransform());
    EXPECT_FLOAT_EQ(t->rectTransform()->rect().width, t->preferredWidth());
    EXPECT_FLOAT_EQ(t->rectTransform()->rect().height, t->layout().lineHeight);
    t->SetText("Hello again, a longer greeting");
    rt.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(t->rectTransform()->rect().width, t->preferredWidth());
}

TEST_F(TextTest, GlyphAtlasGrowsWhenFullAndKeepsGlyphsWhereItSays) {
    GlyphAtlas atlas(*font, 64);  // room for a handful of 32 px glyphs
    std::u32string text = U"天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨";
    uint64_t firstGeneration = atlas.generation();
    for (char32_t c : text) atlas.Get(32, c);
    EXPECT_GT(atlas.generation(), firstGeneration);
    const auto& tex = atlas.texture();
    EXPECT_GE(tex->width(), 256);
    // Every glyph added since the last restart is inked where its rectangle says.
    for (char32_t c : text.substr(text.size() - 8)) {
        AtlasGlyph g = atlas.Get(32, c);
        ASSERT_GT(g.width, 0);
        int x0 = int(g.uv.x * tex->width() + 0.5f), y0 = int(g.uv.y * tex->height() + 0.5f);
        int inked = 0;
        for (int y = y0; y < y0 + g.height; ++y)
            for (int x = x0; x < x0 + g.width; ++x) inked += tex->image().GetPixel(x, y).a > 0;
        EXPECT_GT(inked, g.width * g.height / 10);
        EXPECT_EQ(tex->image().GetPixel(x0 - 1, y0 - 1).a, 0);  // the padding stays clear
    }
}

// Glyphs added after the atlas texture was first drawn reach it and the device's copy, whether
// they join the shelf in use or start new ones: the texture ends up as if sent whole at the end.
TEST_F(TextTest, GlyphsAddedInLaterBatchesReachTheDrawnAtlas) {
    std::string err;
    auto device = GraphicsDevice::CreateHeadless(300, 200, &err);
    ASSERT_TRUE(device) << err;
    constexpr int kSize = 256, kShown = 160;  // the top kShown rows of the atlas are drawn
    const std::u32string first = U"天地玄", second = U"黄宇宙洪荒日月盈昃辰宿列张寒来";
    GlyphAtlas atlas(*font, kSize), whole(*font, kSize);
    for (char32_t c : first + second) whole.Get(32, c);
    auto expectDrawnAsInMemory = [&](const Texture& tex) {
        CameraView view;
        view.pixelWidth = 300;
        view.pixelHeight = 200;
        {
            RenderContext ctx(*device, view);
            ctx.SetSpace(RenderSpace::Screen);
            ctx.FillRect({0, 0, 300, 200}, Color(0, 0, 0, 1));
            const float v0 = float(kSize - kShown) / kSize;
            ctx.DrawTexturedQuad(&tex, Matrix4x4{}, {0, 0, float(kSize), float(kShown)}, {0, v0, 1, 1 - v0});
        }
        const Image drawn = device->ReadBackBuffer();
        for (int y = 0; y < kShown; ++y)
            for (int x = 0; x < kSize; ++x)  // white glyphs over black: the drawn grey is the coverage
                ASSERT_NEAR(drawn.GetPixel(x, y).r, tex.image().GetPixel(x, kSize - kShown + y).a, 1)
                    << "atlas pixel " << x << "," << y;
    };
    for (char32_t c : first) atlas.Get(32, c);
    expectDrawnAsInMemory(*atlas.texture());
    // More than a shelf's worth: the rest of the first shelf and two more.
    for (char32_t c : second) atlas.Get(32, c);
    const Texture& tex = *atlas.texture();
    EXPECT_EQ(atlas.generation(), whole.generation());  // no restart
    EXPECT_EQ(tex.image(), whole.texture()->image());
    expectDrawnAsInMemory(tex);
    EXPECT_GT(atlas.Get(32, U'来').uv.y, float(kSize - kShown) / kSize);  // inside the part drawn
}

TEST_F(TextTest, BrokenUtf8AndMissingFontsAreReported) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xff"
                                     "b\xe4\xb8"),
              (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    std::string error;
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", 0, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
