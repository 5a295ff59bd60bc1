// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/crypto.hpp"

#include "movie/flow/web_services.hpp"

#include "player/text_field.hpp"

#include <cstdio>

namespace flow {

std::string encodeScoreMessage(std::string_view st, std::uint8_t checksumMask, std::uint8_t chainSeed) {
    // Character codes, not bytes: the service reads one three-digit group per character.
    std::u32string text = player::utf8ToCodePoints(st);
    std::uint32_t plainSum = 0, maskedSum = 0;
    for (char32_t code : text) {
        plainSum += code;
        maskedSum += code ^ checksumMask;
    }
    text.insert(text.begin(),
                {static_cast<char32_t>(plainSum & 0xFF), static_cast<char32_t>(maskedSum & 0xFF)});

    std::string digits;
    digits.reserve(3 * text.size());
    char32_t previous = chainSeed;
    for (char32_t code : text) {
        char group[16];
        std::snprintf(group, sizeof group, "%03u", static_cast<unsigned>(code ^ previous));
        digits += group;
        previous = code; // the plain code, never the encoded one
    }
    return digits;
}

std::string Crypto(std::string_view st) {
    return encodeScoreMessage(st, web::kChecksumMask, web::kChainSeed);
}

} // namespace flow
