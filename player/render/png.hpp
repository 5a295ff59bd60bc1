// SPDX-License-Identifier: GPL-3.0-or-later
// The stage drawn into a PNG file, as the player shows it in a view of the given size.
#pragma once

#include "player/stage.hpp"

#include <string>

namespace player {

// The largest side of a picture written: a mistyped size must not ask for gigabytes.
inline constexpr int kLargestPngSide = 8192;

// Draws the whole stage at `width` x `height` (0 x 0: the stage's own 500 x 375) and writes it to
// `file`. Returns what went wrong, or an empty text when the file was written.
std::string writeStagePng(Stage& stage, const std::string& file, int width = 0, int height = 0);

} // namespace player
