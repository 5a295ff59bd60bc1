// SPDX-License-Identifier: GPL-3.0-or-later
// What every clip of the presentation draws with: the picture cache and the lettering. One set is
// made per registered library and shared by its clips, so nothing here is global.
#pragma once

#include "movie/presentation/lettering.hpp"
#include "movie/presentation/palette.hpp"
#include "player/clip.hpp"
#include "player/geometry.hpp"
#include "player/render/canvas.hpp"
#include "player/render/picture_cache.hpp"

#include <cairo.h>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

class Looks {
public:
    // Off, every picture is drawn as vectors on every frame; the benchmark compares the two.
    bool caching = true;

    // Draws a picture that depends only on `key` (within `bounds`, in the canvas's coordinates).
    void picture(const player::Canvas& canvas, std::string_view key, player::Rect bounds,
                 const std::function<void(cairo_t*)>& draw, bool opaque = false);
    // An opaque flat area: fills the device pixels wholly inside `rect`.
    void fill(const player::Canvas& canvas, player::Rect rect, Colour colour);
    // A caption or label of the display face; positions as LetteringBox::draw.
    void text(const player::Canvas& canvas, std::string_view text, const Lettering& how, double x,
              double baseline);

    // The boards made with these looks, so that what lies beneath one can leave its square to it.
    void rememberBoard(const player::ClipPtr& board);
    bool isBoard(const player::DisplayObject* object) const;

    player::PictureCache& cache() { return pictures_; }
    LetteringBox& lettering() { return lettering_; }

private:
    player::PictureCache pictures_;
    LetteringBox lettering_;
    std::vector<player::ClipRef> boards_;
};

using LooksPtr = std::shared_ptr<Looks>;

// A picture's name from a prefix and whole numbers; cheap enough to build for every frame drawn.
std::string pictureName(std::string_view prefix, std::initializer_list<long> parts);
// A length in hundredths, for names.
inline long hundredths(double value) {
    return std::lround(value * 100);
}

} // namespace presentation
