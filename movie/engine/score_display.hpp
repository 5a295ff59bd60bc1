// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a number on a score counter (its digit clips are named in movie/names.hpp), right-aligned with
// blanks in front.
#pragma once

#include "player/clip.hpp"

namespace engine {

inline constexpr double kCounterMaximum = 9999999;

// `AN` may be null (a panel frame without a counter): then nothing happens.
void ShowScore(player::Clip* AN, double AD);

} // namespace engine
