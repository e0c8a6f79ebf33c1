/*
 * Checks small helpers: turning vectors into angles and back, testing whether a time lies within
 * the last 24 hours, and naming layer values. The tests are independent, but the time test fixes
 * the shared wall clock and has to reset it before it ends.
 */
#include "game/Utils/AngelUtil.h"

#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "game/Core/Data/Constant.h"
#include "game/Utils/TimeUtil.h"

namespace {

TEST(AngelUtilTest, ToAngleIsInZeroTo360) {
    struct Case {
        engine::Vector2 direction;
        float degrees;
    };
    // Length does not matter, so (3, 3) gives 45. Directions below the x axis count on past 180:
    // (1, -1) is 315, not -45. The zero vector gives 0.
    const Case cases[] = {{{1, 0}, 0},    {{0, 1}, 90},    {{-1, 0}, 180}, {{0, -1}, 270},
                          {{1, -1}, 315}, {{-1, -1}, 225}, {{3, 3}, 45},   {{0, 0}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(Utils::AngelUtil::ToAngle(c.direction), c.degrees, 1e-4f)
            << c.direction.x << "," << c.direction.y;
}

TEST(AngelUtilTest, ToDirectionIsTheUnitVectorAtTheAngle) {
    engine::Vector2 up = Utils::AngelUtil::ToDirection(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    // The input already has length 1 (0.36 + 0.64), so the round trip can return the same vector.
    engine::Vector2 back = Utils::AngelUtil::ToDirection(Utils::AngelUtil::ToAngle({-0.6f, 0.8f}));
    EXPECT_NEAR(back.x, -0.6f, 1e-5f);
    EXPECT_NEAR(back.y, 0.8f, 1e-5f);
}

TEST(TimeUtilTest, TwentyFourHoursEndAtTheLastSecondBeforeADay) {
    engine::WallClock::SetFixed(1'700'000'000);
    int64_t now = Utils::TimeUtil::NowSeconds();
    EXPECT_EQ(now, 1'700'000'000);
    // A day is 86400 s, and that age itself is already outside.
    EXPECT_TRUE(Utils::TimeUtil::IsIn24Hours(now - 86399));
    EXPECT_FALSE(Utils::TimeUtil::IsIn24Hours(now - 86400));
    EXPECT_TRUE(Utils::TimeUtil::IsIn24Hours(now));
    engine::WallClock::Reset();
}

TEST(ConstantTest, LayerValuesBecomeTheirNames) {
    using Core::Data::Constant;
    using Core::Data::LayerName;
    EXPECT_EQ(Constant::GetLayerName(LayerName::Enemy), "Enemy");
    EXPECT_EQ(Constant::GetLayerName(LayerName::Player), "Player");
    EXPECT_EQ(Constant::GetLayerName(LayerName::Melee_Enemy), "Melee_Enemy");
    EXPECT_EQ(Constant::GetLayerName(LayerName::Bullet_Enemy), "Bullet_Enemy");
    // A value without a name becomes its number as text.
    EXPECT_EQ(Constant::GetLayerName(static_cast<LayerName>(15)), "15");
    EXPECT_EQ(Constant::GetSortingLayerName(Core::Data::SortingLayerName::Ragdoll), "Ragdoll");
    EXPECT_EQ(Constant::GetSortingLayerName(Core::Data::SortingLayerName::Default), "Default");
}

}  // namespace
