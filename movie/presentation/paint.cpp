// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/paint.hpp"

#include "player/colour.hpp"

#include <cmath>

namespace presentation::paint {

namespace {

// In ball units, before `scale`: a ball is 30 px across at scale 1.
constexpr double kBallRadius = 15;
// The highlight of every ball sits up and to the left of its centre.
constexpr double kHighlightDx = -4, kHighlightDy = -6, kGradientRadius = 22.25;

void addStop(cairo_pattern_t* p, double position, Colour c) {
    const player::ColourChannels rgb = player::channelsOf(c);
    // Stop positions come as 0..255 and cairo wants 0..1: 105 becomes about 0.41.
    cairo_pattern_add_color_stop_rgb(p, position / 255.0, rgb.red, rgb.green, rgb.blue);
}

} // namespace

void setColour(cairo_t* cr, Colour c, double alpha) {
    const player::ColourChannels rgb = player::channelsOf(c);
    cairo_set_source_rgba(cr, rgb.red, rgb.green, rgb.blue, alpha);
}

void ball(cairo_t* cr, const BallColours& colours, double cx, double cy, double scale) {
    // A zero or negative scale draws nothing rather than a collapsed or mirrored ball.
    if (scale <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // After translating and scaling, the radius and highlight constants are in ball units: at
    // scale 0.5 the ball's radius is 7.5 px.
    cairo_scale(cr, scale, scale);
    cairo_pattern_t* p = cairo_pattern_create_radial(kHighlightDx, kHighlightDy, 0, kHighlightDx,
                                                     kHighlightDy, kGradientRadius);
    // The ball's colours and kBallStopPositions both hold five entries, so index i pairs each
    // colour with its position.
    for (std::size_t i = 0; i < colours.size(); ++i)
        addStop(p, kBallStopPositions[i], colours[i]);
    // PAD carries the last colour beyond the gradient's radius instead of leaving it transparent.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, kBallRadius, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo holds its own reference to the source, so the pattern can be released right after the
    // fill.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void shadow(cairo_t* cr, double cx, double cy, double radius) {
    // Unlike `ball`, this leaves the shadow colour set as the source; new_path discards any path
    // the caller left open.
    if (radius <= 0) return;
    setColour(cr, kBlack, kShadowAlpha);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A new pattern on each call; bevelledFace destroys the ones it makes.
cairo_pattern_t* bevel(double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const GradientStop& stop : kBevel)
        addStop(p, stop.position, stop.colour);
    return p;
}

void bevelledFace(cairo_t* cr, double x, double y, double w, double h, double radius, double rim,
                  bool raised) {
    roundedRect(cr, x, y, w, h, radius);
    // Raised puts the white end at the upper left; sunken runs the same gradient from the lower
    // right.
    cairo_pattern_t* edge = raised ? bevel(x, y, x + w, y + h) : bevel(x + w, y + h, x, y);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
    // The face is inset by `rim` on every side with radius less `rim` (10 and 2 give 8), so it
    // needs radius ≥ rim.
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    setColour(cr, kFace);
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The corners are traced clockwise from the top right; a new sub-path keeps the caller's
    // current point from joining it with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle is scaled into the ellipse; the path keeps its shape after the restore, so a
    // later stroke gets the caller's line width, not a scaled one.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

namespace {

// A window outline 14.05 x 12.9 px with a thick top edge (the title bar), centred on the origin.
void windowOutline(cairo_t* cr) {
    const double w = 14.05, h = 12.9, openW = 11.75, openH = 9.4, top = 2.3;
    const double x = -w / 2, y = -h / 2;
    cairo_rectangle(cr, x, y, w, h);
    // A negative width winds the opening against the outline, so under the winding rule it cancels
    // to a hole: it starts at 5.875 and runs back 11.75, centred like the outline.
    cairo_rectangle(cr, x + (w - openW) / 2 + openW, y + top, -openW, openH); // the opening, wound backwards
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// A loudspeaker 10 x 20 px whose right edge (the mouth of the cone) is at x = 0.
void loudspeaker(cairo_t* cr) {
    // The speaker's body spans x -10 to -5; the cone widens from ±5 there to ±10 at x = 0.
    cairo_rectangle(cr, -10, -5, 5, 10);
    cairo_move_to(cr, -5, -5);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 0, 10);
    cairo_line_to(cr, -5, 5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A light bulb 13 px wide and 20 px high around the origin: the glass, the neck and the screw base.
void bulb(cairo_t* cr) {
    const double glass = 6.5, top = -3.5;
    // The glass narrows from below its widest into the neck.
    cairo_arc(cr, 0, top, glass, 3 * M_PI / 4, M_PI / 4);
    cairo_line_to(cr, 3, 4);
    cairo_line_to(cr, -3, 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Two screw bands with a gap between them, then the narrower tip from 9.25 to 10.75.
    cairo_rectangle(cr, -3.25, 5, 6.5, 1.75);
    cairo_rectangle(cr, -3.25, 7.5, 6.5, 1.75);
    cairo_fill(cr);
    cairo_rectangle(cr, -1.75, 9.25, 3.5, 1.5);
    cairo_fill(cr);
}

void arrowRight(cairo_t* cr) {
    // The shaft runs from -10 to 2, where the head begins and points to x = 10.
    cairo_rectangle(cr, -10, -4, 12, 8);
    cairo_move_to(cr, 2, -8);
    cairo_line_to(cr, 10, 0);
    cairo_line_to(cr, 2, 8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

// Only these icons are enlarged or reduced; every other one is drawn at full size.
double iconScale(Icon icon) {
    switch (icon) {
    case Icon::Cross:
    case Icon::Bar:
    case Icon::LargeWindow:
        return 1.2;
    case Icon::SoundOn:
        return 0.9;
    default:
        return 1.0;
    }
}

void icon(cairo_t* cr, Icon icon) {
    cairo_save(cr);
    // A new path keeps whatever the caller had pending from being filled with the icon; black is
    // the default, which the arrows replace.
    cairo_new_path(cr);
    setColour(cr, kBlack);
    switch (icon) {
    case Icon::None:
        break;
    case Icon::ArrowRight:
        setColour(cr, kArrowIcon);
        arrowRight(cr);
        break;
    case Icon::ArrowLeft:
        setColour(cr, kArrowIcon);
        // Turning by π mirrors the right arrow about the origin, so it points left.
        cairo_rotate(cr, M_PI);
        arrowRight(cr);
        break;
    case Icon::Cross: {
        const double half = 6.4;
        cairo_rectangle(cr, -half, -half, 2 * half, 2 * half);
        // The strokes overshoot the corners by 1 px and the clip cuts them off square, so the
        // cross fills exactly the 12.8 px square.
        cairo_clip(cr);
        cairo_set_line_width(cr, 3.25);
        cairo_move_to(cr, -half - 1, -half - 1);
        cairo_line_to(cr, half + 1, half + 1);
        cairo_move_to(cr, half + 1, -half - 1);
        cairo_line_to(cr, -half - 1, half + 1);
        cairo_stroke(cr);
        break;
    }
    case Icon::Bar:
        cairo_rectangle(cr, -6.4, 3.4, 12.8, 3.25);
        cairo_fill(cr);
        break;
    case Icon::LargeWindow:
        windowOutline(cr);
        break;
    case Icon::SmallWindow:
        // The small window is the same outline moved 3 px down.
        cairo_translate(cr, 0, 3);
        windowOutline(cr);
        break;
    case Icon::SoundOn:
        // Speaker and arcs together are 22 px wide; centre them.
        cairo_translate(cr, -1, 0);
        loudspeaker(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double r : {4.0, 8.0, 12.0}) {
            // Each arc starts its own sub-path so no line joins them; one stroke draws all three.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, r, -M_PI / 4, M_PI / 4);
        }
        cairo_stroke(cr);
        break;
    case Icon::SoundOff:
        // Moving it 5 px right centres the 10 px speaker on the origin.
        cairo_translate(cr, 5, 0);
        loudspeaker(cr);
        break;
    case Icon::Bulb:
        bulb(cr);
        break;
    }
    // Undoes the translate, rotation, clip, line settings and fill rule set for the icon.
    cairo_restore(cr);
}

} // namespace presentation::paint
