// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives of the movie's looks: gradient balls, shadows, bevelled rims and the icons of
// the round buttons. All in the coordinates the cairo context is set to.
#pragma once

#include "movie/presentation/palette.hpp"

#include <cairo.h>

namespace presentation::paint {

void setColour(cairo_t* cr, Colour colour, double alpha = 1);

// A 30 px ball (radius 15) at `scale`, centred on (cx, cy), in the movie's ball gradient.
void ball(cairo_t* cr, const BallColours& colours, double cx, double cy, double scale);
// The ball's shadow: a disc of black at 30 %.
void shadow(cairo_t* cr, double cx, double cy, double radius);
// The bevel gradient along the line from (x0, y0) (white) to (x1, y1) (dark); swap the ends for a
// sunken look. The caller owns the pattern.
cairo_pattern_t* bevel(double x0, double y0, double x1, double y1);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A rounded rectangle whose outer `rim` pixels are the bevel gradient (raised: light at the upper left;
// sunken: dark there) around a flat face of the panel colour: the panel, the tray and the screens.
void bevelledFace(cairo_t* cr, double x, double y, double w, double h, double radius, double rim,
                  bool raised);
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);

// Icons of the round buttons, centred on the origin, at 100 % of the button.
enum class Icon {
    None,
    ArrowRight,
    ArrowLeft,
    Cross,
    Bar,
    LargeWindow,
    SmallWindow,
    SoundOn,
    SoundOff,
    // A light bulb: the hint.
    Bulb,
};
void icon(cairo_t* cr, Icon icon);
// The scale each icon is drawn at inside its button.
double iconScale(Icon icon);

} // namespace presentation::paint
