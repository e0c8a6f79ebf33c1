/*
 * Checks the conversion of a texture to a sprite, both for a real texture and for null, which must
 * give null and exactly one warning.
 */
#include "game/Utils/Base64ToImageUtil.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/GameTestSupport.h"

namespace {

TEST(Base64ToImageUtilTest, TheSpriteCoversTheWholeTextureAroundItsCentre) {
    auto texture = engine::Texture::FromImage(engine::Image(320, 180), "shot");
    auto sprite = Utils::Base64ToImageUtil::ConvertTexture2DToSprite(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 320, 180}));
    EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    // Size in world units is pixels over pixels per unit: 320 / 100 = 3.2 and 180 / 100 = 1.8.
    EXPECT_EQ(sprite->size(), engine::Vector2(3.2f, 1.8f));
}

TEST(Base64ToImageUtilTest, NoTextureGivesNoSpriteAndAWarning) {
    // Console output is off while the expected warning is captured, and back on afterwards for
    // later tests.
    engine::Log::SetConsoleEnabled(false);
    engine::CaptureLog log;
    EXPECT_EQ(Utils::Base64ToImageUtil::ConvertTexture2DToSprite(nullptr), nullptr);
    EXPECT_EQ(log.Count(game_test::WarningLine("[Base64ToImageUtil] Texture2D为空，无法转换为Sprite")), 1u);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
