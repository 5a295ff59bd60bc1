// SPDX-License-Identifier: GPL-3.0-or-later
// The window's four sizes, all 4:3 like the movie, and the corner rounding that goes with each width.
// The current width alone decides a step, so a window at any other width (from the settings file) stays
// as it is. On a screen with more pixels to the inch every step, and its rounding, is a whole multiple of
// the seed's four (`scale`), so the game covers as much of the screen as it does on a common one.
#pragma once

#include "host/platform.hpp"
#include "host/settings_file.hpp"

#include <cstdint>
#include <optional>

namespace tarvel::host {

// The size steps' multiple on `screen`: the desktop's own scale (at least 1), or more when the screen holds
// that many times the largest seed step whole.
std::int32_t stepScale(std::int32_t desktopScale, WindowSize screen);

// The next size up from `currentWidth`, or nothing. A step to the third or fourth size is taken only when
// the screen is wider than the window's current width.
std::optional<WindowSize> sizeStepUp(std::int32_t currentWidth, std::int32_t screenWidth,
                                     std::int32_t scale = 1);

// The next size down from `currentWidth`, or nothing; the screen does not matter.
std::optional<WindowSize> sizeStepDown(std::int32_t currentWidth, std::int32_t scale = 1);

// The size step a window opens at when the settings file asks for `wanted`: the step nearest to it (by the
// sum of the differences of width and height) among those that fit whole on `screen`, the smallest when none
// does. Whatever the file holds, the window opens at a size the size buttons give and can leave again.
WindowSize nearestSizeStep(WindowSize wanted, WindowSize screen, std::int32_t scale = 1);

// Width and height of the ellipse that rounds each corner of a window `width` pixels wide.
std::int32_t cornerEllipse(std::int32_t width, std::int32_t scale = 1);

// Where a 4:3 player sits on a full screen of `screen`: as large as fits, centred, on whole pixels.
PixelRect fullScreenPlayer(WindowSize screen);

} // namespace tarvel::host
