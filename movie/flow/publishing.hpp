// SPDX-License-Identifier: GPL-3.0-or-later
// Score publishing: the best entry of the table on show, encoded with `Crypto`, sent to the web
// score service; and the address of the maker's games page.
#pragma once

#include "movie/engine/game.hpp"
#include "player/clip.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace flow {

// The five tab-separated fields the service reads: score, table number plus one, name, game code and
// edition; nothing when a field holds a tab itself, which would give the service other fields.
std::optional<std::string> scoreMessage(std::string_view score, int tableNumberPlusOne,
                                        std::string_view name);
// The address on the service's `site` (scheme and host, as the player set it) carrying an encoded message
// and, when there is one, the text form of the game's record (URL-safe as it is) as one more query key.
std::string scoreServiceAddress(std::string_view site, std::string_view encodedMessage,
                                std::string_view record = {});
std::string gamesPageAddress(std::string_view site);

// The name as the service gets it: the service reads three digits per character, so a character whose code
// is 256 or more (possible only in a name from a hand-made save file) is sent as "?". The table keeps the
// name.
std::string publishedName(std::string_view name);

// The publish button of the top-ten screen `top`: sends its first row (`S0`, `N0`) with the table
// number of the current variant and level to the service on `site`. An empty table sends nothing; an empty
// name is sent, and from then on shown, as "Anonimous".
void publishBestEntry(player::Clip& top, std::string_view site, int vGType, int vLevel,
                      std::string_view record = {});

// The text form of the record of the game `game` ended with, when it replays to its score with the rules
// alone; empty otherwise (a board put from outside, or a game kept by a build that kept no record).
std::string provenRecord(const engine::Game& game);

} // namespace flow
