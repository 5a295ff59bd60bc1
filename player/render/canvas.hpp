// SPDX-License-Identifier: GPL-3.0-or-later
// What a clip's draw function draws on: a cairo context already transformed into the clip's
// coordinates, plus text drawing through pango.
#pragma once

#include "player/text_field.hpp"

#include <cairo.h>
#include <string_view>

namespace player {

class Canvas {
public:
    explicit Canvas(cairo_t* cr) : cr_(cr) {}

    cairo_t* cr() const { return cr_; }
    // Device pixels per unit of the current coordinates (both axes are scaled alike).
    double pixelScale() const;

    // Draws one line of text with its baseline at `y`; `x` is the left edge, the centre or the right
    // edge according to the style's alignment. Returns the advance width in current units.
    double drawText(std::string_view utf8, const TextStyle& style, double x, double baselineY) const;
    // The advance width and the ascent of a text in current units.
    double textWidth(std::string_view utf8, const TextStyle& style) const;

private:
    cairo_t* cr_;
};

} // namespace player
