// SPDX-License-Identifier: GPL-3.0-or-later
// Scores held exactly: the largest a board can make, chain values far beyond what a double keeps whole, and
// the texts scores are read from (today's digits and the exponent forms in which earlier versions wrote
// large scores kept in a double).
#include "rules/score.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using rules::Score;

Score power3(int exponent) {
    Score value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 3;
    return value;
}

TEST(Score, TheLargestABoardCanMakeIsHeldExactly) {
    // 119 balls taken in one CHECKERS chain on the 11 x 11 board, each worth three times the one before,
    // 10 x (3^0 + ... + 3^118), and the one-ball bonus doubling it: 10 x (3^119 - 1).
    Score chain = 0;
    Score value = 10;
    for (int ball = 0; ball < 119; ++ball) {
        chain += value;
        value *= 3;
    }
    EXPECT_EQ(rules::largestScore(), 2 * chain);
    EXPECT_EQ(rules::scoreText(rules::largestScore()),
              "5990034333048104034710599431698683465771585425126170354660");
    EXPECT_EQ(rules::scoreText(rules::largestScore()).size(), rules::kLongestScoreText);
    // The value the next ball of such a chain would earn, and twice the largest, still fit: adding a bonus
    // or taking a ball never wraps round.
    EXPECT_EQ(rules::scoreText(value), "5990034333048104034710599431698683465771585425126170354670");
    EXPECT_GT(2 * rules::largestScore(), rules::largestScore());
    // Past the type's end the arithmetic throws rather than wraps.
    EXPECT_THROW(power3(162), std::overflow_error);
}

TEST(Score, ChainValuesPastWhatADoubleKeepsWholeKeepEveryDigit) {
    // 10 x 3^40 is the first chain value a double cannot hold.
    const Score value = 10 * power3(40);
    EXPECT_EQ(rules::scoreText(value), "121576654590569288010");
    EXPECT_NE(Score(static_cast<unsigned long long>(rules::approximately(value / 10))) * 10, value);
    EXPECT_EQ(rules::readScore(rules::scoreText(value)), value);
    EXPECT_EQ(rules::readScore(rules::scoreText(value + 1)), value + 1);
}

TEST(Score, ReadsDigitsAndTheExponentFormsOfEarlierVersions) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"0", "0"},
        {"10", "10"},
        {"007", "7"},
        {"23915150", "23915150"},
        {"5990034333048104034710599431698683465771585425126170354660",
         "5990034333048104034710599431698683465771585425126170354660"},
        {"2e+16", "20000000000000000"},
        {"1.2345e+21", "1234500000000000000000"},
        {"1.5e1", "15"},
        {"100e-2", "1"},
        {"5990034333048104034710599431698683465771585425126170354661", std::nullopt}, // one beyond
        {"1e58", std::nullopt},
        {"1.5", std::nullopt},
        {"15e-1", std::nullopt},
        {"", std::nullopt},
        {"-10", std::nullopt},
        {"+10", std::nullopt},
        {"1e", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"10 ", std::nullopt},
        {"1e99999999999", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Score> read = rules::readScore(text);
        EXPECT_EQ(read ? std::optional(rules::scoreText(*read)) : std::nullopt, expected) << text;
    }
    // A reader of chain values takes a larger bound.
    EXPECT_EQ(
        rules::readScore("5990034333048104034710599431698683465771585425126170354670", 10 * power3(120)),
        10 * power3(119));
}

} // namespace
