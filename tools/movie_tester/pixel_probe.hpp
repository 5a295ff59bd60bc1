// SPDX-License-Identifier: GPL-3.0-or-later
// The movie tester's eyes: the stage drawn to an image and its pixels probed, with a tolerance per
// colour channel for the edges that anti-aliasing and gradients blur. Only the tests that look at
// pixels link this part, and with it cairo and pango.
#pragma once

#include "player/colour.hpp"
#include "player/render/renderer.hpp"

#include <cstdint>

namespace movie_tester {

// The whole stage drawn onto a new image of this size (the stage scaled to fit, as the window does).
player::SurfacePtr draw(player::Stage& stage, int width = 500, int height = 375);

// A pixel's colour split into its channels.
struct Rgb {
    int r = 0, g = 0, b = 0;
    Rgb() = default;
    Rgb(int red, int green, int blue) : r(red), g(green), b(blue) {}
    explicit Rgb(std::uint32_t rrggbb) : Rgb(player::bytesOf(rrggbb)) {}
    explicit Rgb(player::ColourBytes bytes) : r(bytes.red), g(bytes.green), b(bytes.blue) {}
    // The largest difference of one channel: the measure a probe's tolerance is given in.
    int distance(const Rgb& other) const;
    bool operator==(const Rgb&) const = default;
};

// The colour of the image pixel that holds the point (in image pixels).
Rgb probe(const player::SurfacePtr& image, player::Point p);

} // namespace movie_tester
