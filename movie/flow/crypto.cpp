// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/crypto.hpp"

#include "movie/flow/web_services.hpp"

#include "player/text_field.hpp"
#include "rules/score_message.hpp"

namespace flow {

std::string encodeScoreMessage(std::string_view st, std::uint8_t checksumMask, std::uint8_t chainSeed) {
    // Character codes, not bytes: the service reads one three-digit group per character.
    return rules::score::encode(player::utf8ToCodePoints(st), checksumMask, chainSeed);
}

std::string Crypto(std::string_view st) {
    return encodeScoreMessage(st, web::kChecksumMask, web::kChainSeed);
}

} // namespace flow
