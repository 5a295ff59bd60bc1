// SPDX-License-Identifier: GPL-3.0-or-later
// The window's four sizes, all 4:3 like the movie, and the corner rounding that goes with each width.
// The current width alone decides a step, so a window at any other width (from the settings file) stays
// as it is.
#pragma once

#include "host/settings_file.hpp"

#include <cstdint>
#include <optional>

namespace tarvel::host {

// The next size up from `currentWidth`, or nothing. A step to 800 or 1024 is taken only when the screen is
// wider than the window's current width.
std::optional<WindowSize> sizeStepUp(std::int32_t currentWidth, std::int32_t screenWidth);

// The next size down from `currentWidth`, or nothing; the screen does not matter.
std::optional<WindowSize> sizeStepDown(std::int32_t currentWidth);

// The size step a window opens at when the settings file asks for `wanted`: the step nearest to it (by the
// sum of the differences of width and height) among those that fit whole on `screen`, the smallest when none
// does. Whatever the file holds, the window opens at a size the size buttons give and can leave again.
WindowSize nearestSizeStep(WindowSize wanted, WindowSize screen);

// Width and height of the ellipse that rounds each corner of a window `width` pixels wide.
std::int32_t cornerEllipse(std::int32_t width);

} // namespace tarvel::host
