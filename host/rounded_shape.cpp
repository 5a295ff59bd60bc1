// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/rounded_shape.hpp"

#include <algorithm>

namespace tarvel::host {

bool roundedShapeContains(const RoundedShape& shape, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= shape.width || y >= shape.height) return false;
    // An ellipse larger than the window is cut down to it, so the corners never overlap.
    const double rx = std::min<double>(shape.ellipse, shape.width) / 2;
    const double ry = std::min<double>(shape.ellipse, shape.height) / 2;
    if (rx <= 0 || ry <= 0) return true;
    const double px = x + 0.5, py = y + 0.5;
    // The centre of the corner ellipse nearest to the pixel; outside the corner boxes every pixel counts.
    double cx = px < rx ? rx : (px > shape.width - rx ? shape.width - rx : px);
    double cy = py < ry ? ry : (py > shape.height - ry ? shape.height - ry : py);
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace tarvel::host
