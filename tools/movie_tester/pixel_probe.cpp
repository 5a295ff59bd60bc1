// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/movie_tester/pixel_probe.hpp"

#include <algorithm>
#include <cstdlib>

namespace movie_tester {

player::SurfacePtr draw(player::Stage& stage, int width, int height) {
    player::SurfacePtr image = player::makeImage(width, height);
    player::Renderer().render(stage, image.get());
    return image;
}

// The largest channel difference: (10,20,30) against (13,15,30) gives max(3,5,0) = 5, so one
// tolerance bounds every channel at once.
int Rgb::distance(const Rgb& other) const {
    return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
}

Rgb probe(const player::SurfacePtr& image, player::Point p) {
    // The coordinates are truncated, so the point (12.7, 3.2) reads pixel (12, 3).
    return Rgb(player::pixelAt(image.get(), static_cast<int>(p.x), static_cast<int>(p.y)));
}

} // namespace movie_tester
