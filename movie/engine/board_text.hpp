// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of a board: one line per row, top first, one character per cell, the colour digit
// or '.' for an empty cell. Rules tests read and write boards this way.
#pragma once

#include "movie/engine/engine.hpp"

#include <string>
#include <string_view>

namespace engine {

std::string boardText(const Game& game);
// Puts the colours of `text` on the board (plain balls, no marks) through the cells' own
// operations; false, changing nothing, when the text does not have the board's size or holds another
// character. Whitespace around the text and around each line is ignored.
bool setBoardText(Game& game, std::string_view text);

} // namespace engine
