// SPDX-License-Identifier: GPL-3.0-or-later
// The game's chance: the generator against its published values, the range mapping's evenness, and the
// signature of the deals and COLOR LIFE draws that every build on every platform must give. A change to
// the generator, to the range mapping or to the order of the draws breaks the signature, and with it
// every kept game and record: such a change needs a new record version, not new values here.
#include "rules/daily.hpp"
#include "rules/match.hpp"
#include "rules/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint64_t fnv1a(std::uint64_t hash, std::uint64_t value) {
    for (int k = 0; k < 8; ++k) {
        hash ^= (value >> (8 * k)) & 0xff;
        hash *= 0x100000001b3ull;
    }
    return hash;
}
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ull;

TEST(Random, SplitMixAndXoshiroGiveTheirPublishedValues) {
    std::uint64_t x = 0;
    EXPECT_EQ(rules::splitMix64(x), 0xe220a8397b1dcdafull);
    EXPECT_EQ(rules::splitMix64(x), 0x6e789e6aa1b965f4ull);
    rules::Random random;
    random.setState({1, 2, 3, 4});
    EXPECT_EQ(random.next(), 11520ull);
    EXPECT_EQ(random.next(), 0ull);
    EXPECT_EQ(random.next(), 1509978240ull);
    EXPECT_EQ(random.next(), 1215971899390074240ull);
}

TEST(Random, BelowKeepsToItsRangeAndGivesEveryValueAlike) {
    rules::Random random(7);
    for (int n : {1, 2, 3, 6, 7, 49, 120, 121}) {
        std::vector<int> count(static_cast<std::size_t>(n));
        const int draws = 600 * n;
        for (int k = 0; k < draws; ++k) {
            const int value = random.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++count[static_cast<std::size_t>(value)];
        }
        for (int c : count) {
            EXPECT_GT(c, 450) << "n = " << n;
            EXPECT_LT(c, 750) << "n = " << n;
        }
    }
    EXPECT_EQ(random.below(0), 0);
}

TEST(Random, AStateTakenBackDrawsOnTheSame) {
    rules::Random a(99);
    a.below(6);
    rules::Random b;
    b.setState(a.state());
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(a.below(100), b.below(100));
}

// The deals of fixed seeds in each variant and level, and a fixed COLOR LIFE game of first moves with a
// move taken back now and then: their new balls, supply cursor and scores.
std::uint64_t dealSignature(int variant, int level) {
    std::uint64_t hash = kFnvStart;
    for (std::uint64_t seed : {0ull, 1ull, 2ull, 42ull, 20261217ull, 0xfedcba9876543210ull}) {
        const rules::Match match(seed, variant, level, 1);
        for (int i = 0; i < match.position().cells(); ++i)
            hash = fnv1a(hash, match.position().colour[i]);
        for (std::uint8_t colour : match.supply())
            hash = fnv1a(hash, colour);
    }
    return hash;
}

std::uint64_t colourLifeSignature(int level) {
    rules::Match match(2026, rules::kColorLife, level, 1);
    std::uint64_t hash = kFnvStart;
    for (int step = 0; step < 400 && !match.over(); ++step) {
        rules::MoveList moves;
        rules::legalMoves(match.position(), moves);
        EXPECT_EQ(match.move(moves.moves[step % moves.size]), rules::Refusal::None);
        if (match.newBall()) {
            hash = fnv1a(hash, static_cast<std::uint64_t>(match.newBall()->cell));
            hash = fnv1a(hash, static_cast<std::uint64_t>(match.newBall()->colour));
        }
        if (step % 7 == 3) {
            EXPECT_EQ(match.takeBack(), rules::Refusal::None);
        }
        hash = fnv1a(hash, static_cast<std::uint64_t>(match.supplyCursor()));
    }
    hash = fnv1a(hash, static_cast<std::uint64_t>(match.score(1)));
    return hash;
}

TEST(Chance, TheSignatureOfDealsAndDrawsIsTheSameEverywhere) {
    // A deal is the same board in every variant: only the seed and the level choose it.
    const std::array<std::uint64_t, 3> deals{0x28cc6febbeb24203ull, 0x4fc327e3cdf0b8e5ull,
                                             0x1c3518b773586e43ull};
    for (int variant = 1; variant <= 3; ++variant)
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(dealSignature(variant, level), deals[level - 1])
                << std::hex << "variant " << variant << " level " << level << ": 0x"
                << dealSignature(variant, level);
    const std::array<std::uint64_t, 3> colourLife{0x987f81ce2ae1aa17ull, 0x426ed287d3af0cceull,
                                                  0x9eaaa51cbbe7fa78ull};
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(colourLifeSignature(level), colourLife[level - 1])
            << std::hex << "COLOR LIFE level " << level << ": 0x" << colourLifeSignature(level);
}

TEST(DailyDeal, OneSeedPerDateVariantAndLevel) {
    const rules::Date day{2026, 12, 17};
    EXPECT_EQ(rules::dailySeed(day, rules::kRemover, 1),
              rules::dailySeed({2026, 12, 17}, rules::kRemover, 1));
    std::vector<std::uint64_t> seeds;
    for (const rules::Date& date : {day, rules::Date{2026, 12, 18}, rules::Date{2027, 1, 1}})
        for (int variant = 1; variant <= 3; ++variant)
            for (int level = 1; level <= 3; ++level)
                seeds.push_back(rules::dailySeed(date, variant, level));
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end())
        << "two days or tables share a seed";
    // The documented function, pinned: a service or another build computes the same.
    EXPECT_EQ(rules::dailySeed(day, rules::kColorLife, 2), 0x83aea40dd96e1a9eull);
}

TEST(DailyDeal, DatesAndDaysAgree) {
    struct Case {
        rules::Date date;
        std::int64_t days;
    };
    const Case cases[] = {{{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},    {{2000, 2, 29}, 11016},
                          {{2000, 3, 1}, 11017},  {{2026, 12, 17}, 20804}, {{2100, 3, 1}, 47541},
                          {{2024, 12, 31}, 20088}};
    for (const Case& c : cases) {
        EXPECT_EQ(rules::daysSinceEpoch(c.date), c.days) << c.date.number();
        EXPECT_EQ(rules::utcDate(c.days * 86400 + 86399), c.date) << c.days;
        EXPECT_EQ(rules::utcDate(c.days * 86400), c.date) << c.days;
    }
    EXPECT_EQ(rules::Date::fromNumber(20261217), (rules::Date{2026, 12, 17}));
}

} // namespace
