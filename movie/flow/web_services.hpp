// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the movie shares with the maker's web services: where they are, the path and query of
// each address, the browser window they open in, and the values the score service decodes with.
// The sites themselves are the player's setting (or the build's), handed over in two root variables
// (movie/names.hpp): no address is built in.
#pragma once

#include "rules/score_message.hpp"

#include <cstdint>
#include <string_view>

namespace flow::web {

// The games page, opened by the panel's GAMES button.
inline constexpr std::string_view kGamesPagePath = "/games.html";
inline constexpr std::string_view kGamesPageQuery = "r=tq&c=b";

// The score service: one GET with the encoded score message as the value of its query key (the service
// reads the same names, rules/score_message.hpp).
inline constexpr std::string_view kScoreServicePath = rules::score::kPublishPath;
inline constexpr std::string_view kScoreQueryKey = rules::score::kMessageKey;
// The record of the game that made the score (rules/record.hpp), beside the message, so that the service
// can replay it; an entry without a record sends the message alone.
inline constexpr std::string_view kRecordQueryKey = "r";

// Both addresses open in the browser window of this name.
inline constexpr std::string_view kBrowserWindow = "_top";

// The fields of the score message that do not come from the table, the spelling of an empty name, and
// the two fixed values of `Crypto`: the score service decodes with the same ones (rules/score_message.hpp).
inline constexpr std::string_view kGameCode = rules::score::kGameCode;
inline constexpr std::string_view kEdition = rules::score::kEdition;
inline constexpr std::string_view kNoName = rules::score::kNoName;
inline constexpr std::uint8_t kChecksumMask = rules::score::kChecksumMask;
inline constexpr std::uint8_t kChainSeed = rules::score::kChainSeed;

} // namespace flow::web
