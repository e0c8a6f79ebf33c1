// Turned and mirrored sprites on the software renderer are drawn straight into the back buffer's
// pixels. They must look like SDL's own turned copy, blend with SDL's arithmetic, never read past
// their part of an atlas, and keep to the clip and to the order of everything SDL draws.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SurfaceBlit.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// 60 x 40 pixels: a dark outline two pixels wide around a colour gradient, with a soft
// (half-transparent) column on the right and clear corners.
std::shared_ptr<Texture> Sticker() {
    Image img(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            Color32 c{uint8_t(60 + 3 * x), uint8_t(40 + 4 * y), 150, 255};
            if (x < 2 || y < 2 || x >= 58 || y >= 38) c = {30, 25, 40, 255};
            if (x >= 50 && x < 56) c.a = 120;
            if ((x < 4 || x >= 56) && (y < 4 || y >= 36)) c = {0, 0, 0, 0};
            img.SetPixel(x, y, c);
        }
    return Texture::FromImage(std::move(img));
}

int Difference(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How far pixel (x, y) of `a` is from the nearest match among b's pixels at most one pixel away:
// SDL's turned copy lands on whole pixels, so its edges may sit a pixel off.
int DifferenceNear(const Image& a, const Image& b, int x, int y) {
    int best = 1 << 20;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, Difference(a.GetPixel(x, y), b.GetPixel(x + dx, y + dy)));
    return best;
}

class TurnedDraw : public RenderFixture {
protected:
    // Whether the background shows within two pixels of (x, y).
    static bool OnEdge(const Image& img, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (Difference(img.GetPixel(x + dx, y + dy), kBackground) == 0) return true;
        return false;
    }
};

struct Pose {
    const char* name;
    float angle;
    Vector3 scale;
    bool flipX, flipY;
    Color tint;
    FilterMode filter;
};

TEST_F(TurnedDraw, LooksLikeSdlsTurnedCopy) {
    const Pose poses[] = {
        {"30 degrees", 30, {5, 5, 1}, false, false, Color::White(), FilterMode::Bilinear},
        {"a hair off upright", 0.4f, {5, 5, 1}, false, false, Color::White(), FilterMode::Bilinear},
        {"45 degrees, shrunk", 45, {2.5f, 2.5f, 1}, false, false, Color::White(), FilterMode::Bilinear},
        {"100 degrees, stretched", 100, {8, 5.5f, 1}, false, false, Color::White(), FilterMode::Bilinear},
        {"mirrored by scale", 200, {-5, 5, 1}, false, false, Color::White(), FilterMode::Bilinear},
        {"flipped both ways", 310, {5, 5, 1}, true, true, Color::White(), FilterMode::Bilinear},
        {"upright, flipped in y", 0, {5, 5, 1}, false, true, Color::White(), FilterMode::Bilinear},
        {"tinted and faded", 60, {5, 5, 1}, false, false, Color{1, 0.5f, 0.25f, 0.6f}, FilterMode::Bilinear},
        {"nearest pixels", 20, {5, 5, 1}, false, false, Color::White(), FilterMode::Point},
    };
    auto texture = Sticker();
    SpriteRenderer* sr = Place("sticker", Sprite::FromTexture(texture), {0.3f, -0.2f, 0});
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        texture->filterMode = p.filter;
        sr->transform()->SetLocalEulerAngles({0, 0, p.angle});
        sr->transform()->SetLocalScale(p.scale);
        sr->flipX = p.flipX;
        sr->flipY = p.flipY;
        sr->color = p.tint;
        device->directDrawing = false;
        Image sdl = Frame();
        device->directDrawing = true;
        Image direct = Frame();
        int covered = 0, coveredDirect = 0, edge = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color32 a = sdl.GetPixel(x, y), b = direct.GetPixel(x, y);
                covered += Difference(a, kBackground) > 0;
                coveredDirect += Difference(b, kBackground) > 0;
                if (DifferenceNear(direct, sdl, x, y) > 48 || DifferenceNear(sdl, direct, x, y) > 48)
                    (OnEdge(sdl, x, y) ? edge : inside)++;
            }
        ASSERT_GT(covered, 500);
        // Inside, the two agree; along the edges SDL's copy also drops the outermost source pixels.
        EXPECT_LE(inside, covered / 200) << inside << " of " << covered;
        EXPECT_LT(edge, covered / 10) << edge << " of " << covered;
        EXPECT_NEAR(coveredDirect, covered, covered / 8.0);
    }
}

// SDL's blend of a straight-colour source over the surface, untinted and tinted, pixel for pixel.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool kSdlPlainBlendIsExact = true;
#else
constexpr bool kSdlPlainBlendIsExact = false;
#endif
constexpr int kArmPlainBlendLevels = 2;

TEST(SurfaceBlend, IsSdlsOwnArithmetic) {
    const uint8_t tints[][4] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {10, 20, 30, 40}};
    const int w = 64, h = 64;
    Random::InitState(7);
    std::vector<uint32_t> src(w * h), dst(w * h);
    for (uint32_t& p : src) {
        p = uint32_t(Random::Range(0, 1 << 24)) | (uint32_t(Random::Range(0, 256)) << 24);
        if (Random::Range(0, 4) == 0) p |= 0xff000000u;
    }
    for (uint32_t& p : dst) p = uint32_t(Random::Range(0, 1 << 24)) | (uint32_t(Random::Range(0, 256)) << 24);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(tex, nullptr, src.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (const auto& tint : tints) {
        SCOPED_TRACE(testing::Message()
                     << int(tint[0]) << "," << int(tint[1]) << "," << int(tint[2]) << "," << int(tint[3]));
        std::memcpy(surface->pixels, dst.data(), dst.size() * 4);
        SDL_SetTextureColorMod(tex, tint[0], tint[1], tint[2]);
        SDL_SetTextureAlphaMod(tex, tint[3]);
        SDL_RenderCopy(renderer, tex, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        const bool plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
        int wrong = 0, farthest = 0;
        for (int i = 0; i < w * h; ++i) {
            uint32_t want = plain ? BlendOver(src[i], dst[i]) : BlendTinted(src[i], dst[i], tint);
            uint32_t got = static_cast<uint32_t*>(surface->pixels)[i];
            wrong += (got & 0xffffffu) != (want & 0xffffffu);
            for (int shift = 0; shift < 24; shift += 8)
                farthest =
                    std::max(farthest, std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)));
        }
        if (plain && !kSdlPlainBlendIsExact) {
            // SDL's own plain blend on ARM (its NEON code) rounds its own way: the game's drawing
            // sits within two levels of it there (most pixels differ by one), which no picture
            // comparison tells apart; x86 SDL and the game agree to the bit.
            EXPECT_LE(farthest, kArmPlainBlendLevels);
        } else {
            EXPECT_EQ(wrong, 0);
        }
        if (plain) {
            // The same blend a row at a time (odd lengths leave a tail after the wide steps).
            std::vector<uint32_t> rows = dst;
            for (int y = 0; y < h; ++y) BlendOverRow(src.data() + y * w, rows.data() + y * w, w - y % 5);
            int rowWrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int i = y * w + x;
                    const uint32_t want = x < w - y % 5 ? BlendOver(src[i], dst[i]) : dst[i];
                    rowWrong += (rows[i] & 0xffffffu) != (want & 0xffffffu);
                }
            EXPECT_EQ(rowWrong, 0);
        }
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(TurnedDraw, ReadsOnlyItsPartOfAnAtlas) {
    // A 20 x 20 grey square in the middle of a red atlas.
    Image atlas(60, 60, kRed);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) atlas.SetPixel(x, y, {128, 128, 128, 255});
    auto sprite = Sprite::Create(Texture::FromImage(std::move(atlas)), {20, 20, 20, 20});
    SpriteRenderer* sr = Place("square", sprite);
    const float angles[] = {15, 45, 137, 270.5f};
    const float scales[] = {0.6f, 3, 9};
    for (float angle : angles)
        for (float scale : scales) {
            SCOPED_TRACE(testing::Message() << angle << " degrees, scale " << scale);
            sr->transform()->SetLocalEulerAngles({0, 0, angle});
            sr->transform()->SetLocalScale({scale, scale, 1});
            Image img = Frame();
            int reddish = 0, grey = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    Color32 c = img.GetPixel(x, y);
                    reddish += c.r > c.g + 40;
                    grey += Difference(c, {128, 128, 128, 255}) < 12;
                }
            EXPECT_EQ(reddish, 0);
            EXPECT_GT(grey, 0);
        }
}

TEST_F(TurnedDraw, KeepsToTheClipAndToSdlsDrawingOrder) {
    auto sprite = Solid(kRed);
    const Matrix4x4 turned = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 30), {6, 6, 1});
    rt.Tick(1.0 / 60);  // the background
    {
        RenderContext ctx(*device, camera->ViewFor(kWidth, kHeight), camera);
        ctx.PushClipRect({150, 0, 100, 200});  // pixels 150..250 across
        ctx.DrawSprite(*sprite, turned);
        ctx.PopClipRect();
        ctx.FillRect({-1, -1, 2, 2}, {0, 0, 1, 1});  // SDL draws on top, in the middle
    }
    Image img = device->ReadBackBuffer();
    EXPECT_TRUE(Near(img.GetPixel(200, 100), kBlue));  // the fill, over the sprite
    EXPECT_TRUE(Near(img.GetPixel(240, 100), kRed));   // the sprite, inside the clip
    EXPECT_TRUE(Near(img.GetPixel(160, 100), kRed));
    EXPECT_TRUE(Near(img.GetPixel(140, 100), kBackground));  // the sprite reaches here, the clip not
    EXPECT_TRUE(Near(img.GetPixel(260, 100), kBackground));
}

}  // namespace
}  // namespace engine::test
