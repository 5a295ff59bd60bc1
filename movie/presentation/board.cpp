// SPDX-License-Identifier: GPL-3.0-or-later
// The three boards: a lattice of raised sockets joined by grooves, drawn as one picture per board
// size and window size, with one cell clip on every socket.
#include "movie/presentation/ball_clip.hpp"
#include "movie/presentation/ball_marks.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"

#include <cmath>

namespace presentation {

namespace {

constexpr double kSocketRadius = kSocketSize / 2;
constexpr double kPadRim = 1;
constexpr double kRingInner = 12.85, kRingOuter = 14.45;
constexpr double kDimpleRadius = 7.7;
constexpr double kGrooveWidth = 20, kGrooveEdge = 1;
// The picture reaches a little past the outer sockets into the tray's flat face, so its edge
// pixels, copied without blending, match the face they cover.
constexpr double kMargin = 4;

double cellCentre(int index) {
    return kSocketRadius + kCellPitch * index;
}

// A disc whose edge light falls from the upper left (raised) or onto the lower right (sunken).
void shadedDisc(cairo_t* cr, double cx, double cy, double r, bool raised) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* edge =
        raised ? paint::bevel(cx - r, cy - r, cx + r, cy + r) : paint::bevel(cx + r, cy + r, cx - r, cy - r);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
}

// The middle of a socket: a flat face inside the engraved ring, and the sunken dimple.
void socketMiddle(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kRingOuter, 0, 2 * M_PI);
    paint::setColour(cr, kFace);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kRingOuter, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, kRingInner, 2 * M_PI, 0);
    cairo_pattern_t* ring = paint::bevel(cx + kRingOuter, cy + kRingOuter, cx - kRingOuter, cy - kRingOuter);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    shadedDisc(cr, cx, cy, kDimpleRadius, false);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kDimpleRadius - kPadRim, 0, 2 * M_PI);
    paint::setColour(cr, kFace);
    cairo_fill(cr);
}

void socket(cairo_t* cr, double cx, double cy) {
    shadedDisc(cr, cx, cy, kSocketRadius, true);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kSocketRadius - kPadRim, 0, 2 * M_PI);
    paint::setColour(cr, kFace);
    cairo_fill(cr);
    socketMiddle(cr, cx, cy);
}

// A bridge from the centre of one socket to the next, right (horizontal) or down, with a bevelled
// edge along each long side: light above (or left), dark below (or right), as on a raised pad.
void groove(cairo_t* cr, double cx, double cy, bool horizontal) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!horizontal) {
        // Swapping the axes turns the bridge downwards and keeps its light edge on the upper left.
        cairo_matrix_t turn{0, 1, 1, 0, 0, 0};
        cairo_transform(cr, &turn);
    }
    const double half = kGrooveWidth / 2;
    cairo_pattern_t* edges = paint::bevel(0, -half, 0, half);
    cairo_set_source(cr, edges);
    cairo_rectangle(cr, 0, -half, kCellPitch, kGrooveEdge);
    cairo_rectangle(cr, 0, half - kGrooveEdge, kCellPitch, kGrooveEdge);
    cairo_fill(cr);
    cairo_pattern_destroy(edges);
    paint::setColour(cr, kFace);
    cairo_rectangle(cr, 0, -half + kGrooveEdge, kCellPitch, kGrooveWidth - 2 * kGrooveEdge);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawSurface(cairo_t* cr, int cells) {
    const double extent = kCellPitch * cells - (kCellPitch - kSocketSize);
    paint::setColour(cr, kFace);
    cairo_rectangle(cr, -kMargin, -kMargin, extent + 2 * kMargin, extent + 2 * kMargin);
    cairo_fill(cr);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            socket(cr, cellCentre(c), cellCentre(r));
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            if (c + 1 < cells) groove(cr, cellCentre(c), cellCentre(r), true);
            if (r + 1 < cells) groove(cr, cellCentre(c), cellCentre(r), false);
        }
    // The grooves run over the middles of the sockets; draw them again so the pads stay whole.
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            socketMiddle(cr, cellCentre(c), cellCentre(r));
}

} // namespace

void drawSocket(cairo_t* cr, double cx, double cy) {
    socket(cr, cx, cy);
}

player::ClipPtr makeBoard(const LooksPtr& looks, int cells) {
    auto board = std::make_shared<player::Clip>(1);
    looks->rememberBoard(board);
    const double extent = kCellPitch * cells - (kCellPitch - kSocketSize);
    board->setOwnBounds({0, 0, extent, extent});
    const player::Rect picture{-kMargin, -kMargin, extent + 2 * kMargin, extent + 2 * kMargin};
    // The tray and the stage's white under the board need not be drawn where it changes.
    board->setOpaqueArea(picture);
    board->setDraw([looks, cells, picture](player::Canvas& canvas, const player::Clip&) {
        looks->picture(
            canvas, pictureName("board", {cells}), picture, [cells](cairo_t* cr) { drawSurface(cr, cells); },
            true);
    });
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
            board->place({.depth = r * cells + c + 1,
                          .name = cellName(r, c),
                          .firstFrame = 1,
                          .lastFrame = 1,
                          .make = [looks] { return ball::make(looks); },
                          .x = cellCentre(c),
                          .y = cellCentre(r)});
    return board;
}

player::ClipPtr makeKeyCursor(const LooksPtr& looks) {
    auto cursor = std::make_shared<player::Clip>(1);
    const double r = marks::kCursorReach;
    const player::Rect bounds{-r, -r, 2 * r, 2 * r};
    cursor->setOwnBounds(bounds);
    cursor->setDraw([looks, bounds](player::Canvas& canvas, const player::Clip&) {
        looks->picture(canvas, "cursor", bounds, [](cairo_t* cr) { marks::cursorRing(cr); });
    });
    return cursor;
}

} // namespace presentation

namespace presentation {

player::ClipPtr makeHintRing(const LooksPtr& looks) {
    auto ring = std::make_shared<player::Clip>(1);
    const double r = marks::kHintReach;
    const player::Rect bounds{-r, -r, 2 * r, 2 * r};
    ring->setOwnBounds(bounds);
    ring->setDraw([looks, bounds](player::Canvas& canvas, const player::Clip&) {
        looks->picture(canvas, "hint", bounds, [](cairo_t* cr) { marks::hintRing(cr); });
    });
    return ring;
}

} // namespace presentation
