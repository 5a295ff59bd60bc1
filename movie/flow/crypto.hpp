// SPDX-License-Identifier: GPL-3.0-or-later
// The score message's encoding for the web score service: two checksums in front, then every
// character XORed with the one before it, each written as three decimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flow {

// Encodes the UTF-8 text `st` (the movie's `Crypto`) with the agreed mask and seed of web_services.hpp.
std::string Crypto(std::string_view st);

// The same with any mask and seed: the encoding itself, apart from the values the service picked.
std::string encodeScoreMessage(std::string_view st, std::uint8_t checksumMask, std::uint8_t chainSeed);

} // namespace flow
