// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of a board: one line per row, top first, one character per cell, the colour digit or
// '.' for an empty cell. Rules tests and tools read and write boards this way.
#pragma once

#include "rules/position.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rules {

std::string boardText(const Position& p);
// The colours of `text` as a position of the given variant with no chain going on; nothing when the
// rows differ in length, the board is not square with a side of 3 to 11, or a character is neither a
// colour digit nor '.'. Whitespace around the text and around each line is ignored.
std::optional<Position> parseBoard(std::string_view text, int variant = kRemover);

} // namespace rules
