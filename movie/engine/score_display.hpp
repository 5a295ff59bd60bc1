// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a number on a score counter (its frames and digit clips are named in movie/names.hpp): whole
// and right-aligned with blanks in front, on as many places as it needs, or in short when it is longer
// than the most places a counter holds.
#pragma once

#include "player/clip.hpp"
#include "rules/score.hpp"

#include <string_view>

namespace engine {

// `AN` may be null (a panel frame without a counter): then nothing happens. `digits` is the number in
// decimal digits; leading zeros are not shown, and text that is not all digits shows as 0.
void ShowScore(player::Clip* AN, std::string_view digits);
// The same for an exact score.
void ShowScore(player::Clip* AN, const rules::Score& score);

} // namespace engine
