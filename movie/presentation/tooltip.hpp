// SPDX-License-Identifier: GPL-3.0-or-later
// A short text that says what a control does, shown beside it once the pointer has rested on it for a
// moment, and gone when the pointer leaves, a button is pressed or a key is struck.
#pragma once

#include "movie/presentation/looks.hpp"
#include "player/button.hpp"

#include <string>

namespace presentation {

// The pointer rests this many frames of the movie's clock before the text shows (0.72 s at 25 frames
// a second). The wait is the tooltip clip's own timeline, so it runs on the player's clock: a host that
// sleeps while nothing plays keeps ticking while one waits, and a test steps it frame by frame.
inline constexpr int kTooltipDelayFrames = 18;
// The size of its lettering, the pill buttons': capitals of 9.7 px at the smallest window.
inline constexpr double kTooltipTextSize = 13;

// Gives `button` the tooltip `text` (English, shown in the player's language). It takes the button's
// roll-over, roll-out and press handlers.
void giveTooltip(player::Button& button, const LooksPtr& looks, std::string text);

} // namespace presentation
