// Writes a number on a score counter: seven digit clips d0..d6, right-aligned with blanks in front.
#pragma once

#include "player/clip.hpp"

namespace engine {

inline constexpr double kCounterMaximum = 9999999;
// The digit clip's frame that shows nothing.
inline constexpr int kBlankDigitFrame = 11;

// `AN` may be null (a panel frame without a counter): then nothing happens.
void ShowScore(player::Clip* AN, double AD);

} // namespace engine
