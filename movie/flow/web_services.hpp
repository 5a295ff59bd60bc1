// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the movie shares with the maker's web services: where they are, the path and query of
// each address, the browser window they open in, and the values the score service decodes with.
// Change the two sites here; nothing else in the program names them.
#pragma once

#include <cstdint>
#include <string_view>

namespace flow::web {

// The sites, scheme included. The ".example" names are reserved (RFC 2606) and never reach anyone,
// so a build that was not given the maker's real sites publishes nothing by mistake.
inline constexpr std::string_view kScoreServiceSite = "https://scores.tarvel.example";
inline constexpr std::string_view kGamesPageSite = "https://www.tarvel.example";

// The games page, opened by the panel's GAMES button.
inline constexpr std::string_view kGamesPagePath = "/games.html";
inline constexpr std::string_view kGamesPageQuery = "r=tq&c=b";

// The score service: one GET with the encoded score message as the value of its only query key.
inline constexpr std::string_view kScoreServicePath = "/cgi-bin/gameres.pl";
inline constexpr std::string_view kScoreQueryKey = "e";

// Both addresses open in the browser window of this name.
inline constexpr std::string_view kBrowserWindow = "_top";

// The fields of the score message that do not come from the table.
inline constexpr std::string_view kGameCode = "kro";
inline constexpr std::string_view kEdition = "exe";
// Stands for an empty name in the message (and on the screen); the service knows this spelling.
inline constexpr std::string_view kNoName = "Anonimous";

// The two fixed values of `Crypto`, agreed with the score service: the mask XORed into every
// character for the second checksum, and the code that stands for the character before the first.
inline constexpr std::uint8_t kChecksumMask = 0xA7;
inline constexpr std::uint8_t kChainSeed = 0x3D;

} // namespace flow::web
