// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/ball_marks.hpp"

#include "movie/presentation/paint.hpp"
#include "movie/presentation/palette.hpp"

#include "rules/parameters.hpp"

#include <cmath>

namespace presentation::marks {

namespace {

// The symbols' reach from the centre at size 1: a little more than half the ball's radius.
constexpr double kReach = 8;
// The symbols' stroke width at size 1, for the bars, the ring and the cross; it scales with the
// ball like kReach.
constexpr double kStroke = 3.2;

// Apex straight up at -r, base at 0.7 r below the centre, so the triangle sits a little high.
void triangle(cairo_t* cr, double r) {
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, r * 0.95, r * 0.7);
    cairo_line_to(cr, -r * 0.95, r * 0.7);
    cairo_close_path(cr);
}

void square(cairo_t* cr, double r) {
    const double s = r * 0.62;
    cairo_rectangle(cr, -s, -s, 2 * s, 2 * s);
}

// One bar of width w across and/or one down, each 2 r long; both together make the plus.
void bars(cairo_t* cr, double r, double w, bool across, bool down) {
    if (across) cairo_rectangle(cr, -r, -w / 2, 2 * r, w);
    if (down) cairo_rectangle(cr, -w / 2, -r, w, 2 * r);
}

// Wider than the square, with a hollow that the square would fill: the two stay apart when small.
void ring(cairo_t* cr, double r, double w) {
    // The inner circle runs the opposite way to the outer one, so under the winding fill rule it
    // cancels and leaves a hole: at size 1 the outer radius is 8.96 and the inner 8.96 - 0.8 * 3.2
    // = 6.4.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r * 1.12, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, r * 1.12 - w * 0.8, 2 * M_PI, 0);
}

// The plus turned by 45 degrees, its bars lengthened by 15 % so the diagonals reach as far as the
// other shapes.
void cross(cairo_t* cr, double r, double w) {
    cairo_save(cr);
    cairo_rotate(cr, M_PI / 4);
    bars(cr, r * 1.15, w, true, true);
    cairo_restore(cr);
}

// Starts a fresh path so only this shape is stroked and filled; colour 6 and any other unmatched
// value take the single thicker bar.
void outline(cairo_t* cr, int colour, double scale) {
    const double r = kReach * scale;
    const double w = kStroke * scale;
    cairo_new_path(cr);
    switch (colour) {
    case 1:
        triangle(cr, r);
        break;
    case 2:
        square(cr, r);
        break;
    case 3:
        bars(cr, r, w, true, true);
        break;
    case 4:
        ring(cr, r, w);
        break;
    case 5:
        cross(cr, r, w);
        break;
    default:
        bars(cr, r, w * 1.2, true, false);
        break;
    }
}

} // namespace

// Out-of-range colours and a size of zero or less draw nothing. The winding rule keeps the ring
// hollow and fills the overlap of the plus and cross bars. The fill covers the inner half of the
// dark stroke, leaving a 0.8 * size edge outside.
void symbol(cairo_t* cr, int colour, double size) {
    if (colour < 1 || colour > rules::kColours || size <= 0) return;
    cairo_save(cr);
    // A dark edge keeps the white shape clear on the light balls (yellow, cyan) too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outline(cr, colour, size);
    paint::setColour(cr, kBlack, 0.55);
    cairo_set_line_width(cr, 1.6 * size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    paint::setColour(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Radius 16.5 plus half the 1.6 line reaches 17.3, inside kMoveRingReach.
void moveRing(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 16.5, 0, 2 * M_PI);
    paint::setColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Radius 4.75 plus half the 2.5 edge comes to exactly kLandingMarkReach.
void landingMark(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, kLandingMarkReach - 1.25, 0, 2 * M_PI);
    paint::setColour(cr, kWhite);
    cairo_fill_preserve(cr);
    paint::setColour(cr, kBlack);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The wide black stroke under the narrow white one leaves 1.25 of black on each side; it reaches
// 19.5 + 2.25 = 21.75, inside kCursorReach.
void cursorRing(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 19.5, 0, 2 * M_PI);
    paint::setColour(cr, kBlack);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    paint::setColour(cr, kWhite);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Reaches 15 + 2.5 = 17.5, inside kHintReach and inside the cursor ring's inner black edge.
void hintRing(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
    paint::setColour(cr, kBlack);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    paint::setColour(cr, kHintOrange);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace presentation::marks
