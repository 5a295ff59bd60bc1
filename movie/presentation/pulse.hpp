// SPDX-License-Identifier: GPL-3.0-or-later
// The pulse of the selected ball (the cell timeline's "sp" stretches) and of a round button under the
// pointer: the picture shrinks by 2.5 % a frame to 80 % and grows back, over frames that then repeat.
#pragma once

#include "movie/cell_timeline.hpp"

namespace presentation {

using movie::cell::kPulseLength;

// The picture's size (1 = 100 %) on step 0..kPulseLength - 1 of the pulse.
constexpr double pulseSize(int step) {
    return step <= 8 ? 1.0 - 0.025 * step : 0.8 + 0.025 * (step - 8);
}

} // namespace presentation
