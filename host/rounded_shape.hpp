// SPDX-License-Identifier: GPL-3.0-or-later
// Which pixels of a window belong to its rounded outline. The corners are quarter ellipses `ellipse`
// pixels across, as a rounded-rectangle region of the same size would cut them; a pixel belongs to the
// window when its centre lies inside.
#pragma once

#include "host/platform.hpp"

#include <cstdint>

namespace tarvel::host {

bool roundedShapeContains(const RoundedShape& shape, std::int32_t x, std::int32_t y);

} // namespace tarvel::host
