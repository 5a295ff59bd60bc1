// SPDX-License-Identifier: GPL-3.0-or-later
// What the display options and the keyboard add over the balls: the ring on a movable ball, the
// white symbol that tells each colour by its shape, the keyboard's cursor ring and the hint's ring. All
// centred on the origin, in the cell clip's coordinates (a ball of radius 15 at size 1).
#pragma once

#include <cairo.h>

namespace presentation::marks {

// The six symbols, one per ball colour 1..6: a triangle, a square, a plus, a ring, a cross and a bar.
// Each stays its own shape down to the smallest board in the smallest window, and under the
// selection pulse, since it shrinks with the ball.
void symbol(cairo_t* cr, int colour, double size);
// The thin light ring around a movable ball.
void moveRing(cairo_t* cr);
// The mark in an empty cell the selected ball can jump to: a light dot edged in black, plain on the
// grey socket.
void landingMark(cairo_t* cr);
inline constexpr double kLandingMarkReach = 6;
// The keyboard's cursor: a white ring edged in black, which stands out on every ball colour and on
// the grey socket alike.
void cursorRing(cairo_t* cr);
// The hint's ring on the landing cell it names: orange edged in black, inside the cursor's ring, so
// the two tell apart and show together.
void hintRing(cairo_t* cr);
// How far each mark reaches from the centre.
inline constexpr double kMoveRingReach = 17.5;
inline constexpr double kCursorReach = 22;
inline constexpr double kHintReach = 18;

} // namespace presentation::marks
