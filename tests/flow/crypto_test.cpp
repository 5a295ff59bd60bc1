// SPDX-License-Identifier: GPL-3.0-or-later
// The score message's encoding, against values worked out by hand from its steps: two checksums in
// front (the plain sum and the masked sum, each kept to 8 bits), then each character XORed with the
// plain code before it (the seed before the first), as three decimal digits.
#include "movie/flow/crypto.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/flow/web_services.hpp"

#include "player/text_field.hpp"
#include "rules/score_message.hpp"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Crypto, EncodesHandWorkedVectors) {
    struct Case {
        std::string text;
        int mask, seed;
        std::string digits;
    };
    const Case cases[] = {
        // Sums 65 + 66 = 131 both; [131, 131, 65, 66] chained from 0: 131, 0, 65 ^ 131 = 194, 66 ^ 65 = 3.
        {"AB", 0x00, 0x00, "131000194003"},
        // Masked sum 190 + 189 = 379, kept to 8 bits 123; [131, 123, 65, 66] from 1: 130, 248, 58, 3.
        {"AB", 0xFF, 0x01, "130248058003"},
        // With the agreed mask 0xA7 and seed 0x3D:
        // nothing: [0, 0] from 61 gives 61 and 0.
        {"", 0xA7, 0x3D, "061000"},
        // 'A' 65, masked 230; [65, 230, 65]: 65 ^ 61 = 124, 230 ^ 65 = 167, 65 ^ 230 = 167.
        {"A", 0xA7, 0x3D, "124167167"},
        // 3 x 122 = 366 -> 110, 3 x 221 = 663 -> 151; [110, 151, 122, 122, 122]:
        // 110 ^ 61 = 83 (padded "083"), 151 ^ 110 = 249, 122 ^ 151 = 237, then 0, 0.
        {"zzz", 0xA7, 0x3D, "083249237000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(flow::encodeScoreMessage(c.text, static_cast<std::uint8_t>(c.mask),
                                           static_cast<std::uint8_t>(c.seed)),
                  c.digits);
    }
    EXPECT_EQ(flow::web::kChecksumMask, 0xA7);
    EXPECT_EQ(flow::web::kChainSeed, 0x3D);
    EXPECT_EQ(flow::Crypto("zzz"), "083249237000000");
}

TEST(Crypto, GivesThreeDigitsPerCharacterPlusSix) {
    const std::string message = "4242\t9\tSomebody with a long name!\tkro\texe";
    const std::string digits = flow::Crypto(message);
    EXPECT_EQ(digits.size(), 3 * message.size() + 6);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
}

TEST(ScoreMessage, HoldsFiveFieldsOrNone) {
    EXPECT_EQ(flow::scoreMessage("77", 4, "Zoe"),
              "77\t4\tZoe\t" + std::string(flow::web::kGameCode) + "\t" + std::string(flow::web::kEdition));
    // A field holding the separator would give the service a message of other fields: none is made.
    EXPECT_EQ(flow::scoreMessage("77", 4, "Zo\te"), std::nullopt);
    EXPECT_EQ(flow::scoreMessage("7\t7", 4, "Zoe"), std::nullopt);
}

// The service reads back what the game sends: random messages of every character a published name can hold
// (codes below 256), built and encoded by the game's own routines, decode to the same fields.
TEST(Crypto, TheServiceDecodesWhatTheGameEncodes) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> code(1, 255), length(1, static_cast<int>(rules::score::kLongestName)),
        table(1, 9);
    std::uniform_int_distribution<long long> score(0, 999'999'999);
    for (int i = 0; i < 2000; ++i) {
        std::u32string name;
        for (int n = length(random); n > 0; --n) {
            char32_t c;
            do
                c = static_cast<char32_t>(code(random));
            while (c < 0x20 || (c >= 0x7F && c < 0xA0)); // the name field makes no control characters
            name += c;
        }
        const long long points = score(random);
        const int number = table(random);
        const std::string digits =
            flow::Crypto(*flow::scoreMessage(std::to_string(points), number, player::codePointsToUtf8(name)));
        const rules::score::Parsed parsed = rules::score::read(digits);
        ASSERT_EQ(parsed.fault, rules::score::Fault::none) << digits;
        EXPECT_EQ(parsed.message.score, points);
        EXPECT_EQ(parsed.message.table, number);
        EXPECT_EQ(parsed.message.name, name);
        EXPECT_LE(digits.size(), rules::score::longestEncoded());
    }
}

// A message changed anywhere after encoding fails one of the checks, whichever digit was changed.
TEST(Crypto, TheServiceNoticesAChangedDigit) {
    const std::string digits = flow::Crypto(*flow::scoreMessage("1234", 5, "Ann"));
    for (std::size_t at = 0; at < digits.size(); ++at) {
        std::string changed = digits;
        changed[at] = changed[at] == '9' ? '0' : static_cast<char>(changed[at] + 1);
        const rules::score::Parsed parsed = rules::score::read(changed);
        const bool same = parsed.fault == rules::score::Fault::none && parsed.message.score == 1234 &&
                          parsed.message.table == 5 && parsed.message.name == U"Ann";
        EXPECT_FALSE(same) << "digit " << at;
    }
}

} // namespace
