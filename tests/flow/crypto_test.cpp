// SPDX-License-Identifier: GPL-3.0-or-later
// The score message's encoding, against values worked out by hand from its steps: two checksums in
// front (the plain sum and the masked sum, each kept to 8 bits), then each character XORed with the
// plain code before it (the seed before the first), as three decimal digits.
#include "movie/flow/crypto.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/flow/web_services.hpp"

#include <gtest/gtest.h>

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

} // namespace
