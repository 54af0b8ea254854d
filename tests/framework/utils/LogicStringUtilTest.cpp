/*
 * Checks the growth formulas of LogicUtil and the text helpers of StringUtil with fixed inputs and
 * exact results. The chosen numbers sit on rounding halves, length limits and minute boundaries,
 * where a small change in the arithmetic would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/utils/LogicUtil.h"
#include "framework/utils/StringUtil.h"

namespace {

namespace LogicUtil = Quor::Utils::LogicUtil;
namespace StringUtil = Quor::Utils::StringUtil;

TEST(LogicUtil, GrowthFormulasRoundHalvesToEven) {
    EXPECT_EQ(LogicUtil::CalculateLinear(10, 1.5f, 3), 14);  // 4.5 -> 4
    EXPECT_EQ(LogicUtil::CalculateLinear(10, 1.5f, 5), 18);  // 7.5 -> 8
    // A negative step count or a negative growth rate leaves the base value unchanged.
    EXPECT_EQ(LogicUtil::CalculateLinear(10, 1.5f, -2), 10);
    EXPECT_EQ(LogicUtil::CalculateLinear(10, -1.0f, 4), 10);
    EXPECT_EQ(LogicUtil::CalculateCompound(100, 1.1f, 2), 121);
    // A negative exponent is not applied: 2.0 to the power -1 would have given 50.
    EXPECT_EQ(LogicUtil::CalculateCompound(100, 2.0f, -1), 100);
    EXPECT_EQ(LogicUtil::CalculateCompound(5, 0.5f, 1), 2);  // 2.5 -> 2
}

TEST(StringUtil, ShortenCountsUtf16Units) {
    EXPECT_EQ(StringUtil::Shorten("abcdef", 3), "abc...");
    EXPECT_EQ(StringUtil::Shorten("abc", 3), "abc");
    EXPECT_EQ(StringUtil::Shorten("\xc3\xa9\xc3\xa9x", 2), "\xc3\xa9\xc3\xa9...");  // é is one unit
    // A character outside the basic plane is two units and is not cut in half.
    EXPECT_EQ(StringUtil::Shorten("a\xf0\x9f\x99\x82", 2), "a...");
    // One unit for the letter plus two for the emoji is exactly 3, so nothing is cut and no dots
    // are added.
    EXPECT_EQ(StringUtil::Shorten("a\xf0\x9f\x99\x82", 3), "a\xf0\x9f\x99\x82");
}

TEST(StringUtil, EqualsIgnoresCaseOnlyWhenAsked) {
    EXPECT_TRUE(StringUtil::Equals("Ball", "ball", true));
    EXPECT_FALSE(StringUtil::Equals("Ball", "ball", false));
    EXPECT_TRUE(StringUtil::Equals("Ball", "Ball", false));
    EXPECT_FALSE(StringUtil::Equals("Ball", "Balls", true));
}

TEST(StringUtil, NumberAndTimeFormats) {
    EXPECT_EQ(StringUtil::Beautify(12000.5, 1), "12,000.5");
    EXPECT_EQ(StringUtil::Beautify(1234567), "1,234,567");
    EXPECT_EQ(StringUtil::Beautify(-999.5), "-1,000");
    // Halves round away from zero here, unlike the growth formulas: half-to-even would give 0.2.
    EXPECT_EQ(StringUtil::Beautify1(0.25), "0.3");
    EXPECT_EQ(StringUtil::Beautify2(1000), "1,000.00");
    EXPECT_EQ(StringUtil::MinSec(75), "01:15");
    // Minutes are split off before the seconds are rounded, so 59.7 shows as 60 and does not carry
    // into the minutes.
    EXPECT_EQ(StringUtil::MinSec(59.7f), "00:60");
    EXPECT_EQ(StringUtil::MinSec(600), "10:00");
    EXPECT_EQ(StringUtil::MinSec2(75.25f), "01:15.25");
    EXPECT_EQ(StringUtil::Second2(5.5f), "05.50");
}

}  // namespace
