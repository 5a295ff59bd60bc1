// SPDX-License-Identifier: GPL-3.0-or-later
// The cell clip's looks: the ball of each frame of the shared cell timeline (movie/cell_timeline.hpp),
// with its shadow, symbol and move ring.
#pragma once

#include "movie/cell_timeline.hpp"
#include "movie/presentation/looks.hpp"
#include "movie/presentation/pulse.hpp"
#include "player/clip.hpp"

namespace presentation::ball {

// The frame map is the cell timeline's, which the bare stand-ins share.
using movie::cell::appearFrame;
using movie::cell::kAppearLength;
using movie::cell::kEmptyFrame;
using movie::cell::kFrames;
using movie::cell::kPulseLength;
using movie::cell::kTargetFrame;
using movie::cell::kVanishLength;
using movie::cell::movableFrame;
using movie::cell::plainFrame;
using movie::cell::pulseFrame;
using movie::cell::vanishFrame;
inline constexpr double kRadius = 15;
inline constexpr double kShadowOffset = 5;

// What a frame of the clip shows: the colour of its ball (0: none) and the ball's size (1 = 100 %).
struct FrameLook {
    int colour = 0;
    double size = 0;
};
FrameLook lookOf(int frame);

// The cell timeline with the looks of its frames; its hot-spots cover the ball.
player::ClipPtr make(const LooksPtr& looks);

// The shadow and ball of one colour at one size, centred on the origin, as the cell clip draws it.
void drawBall(const player::Canvas& canvas, Looks& looks, int colour, double size);
// The colour's symbol over a ball of that size, and the ring of a movable ball, as the display
// options add them.
void drawSymbol(const player::Canvas& canvas, Looks& looks, int colour, double size);
void drawMoveRing(const player::Canvas& canvas, Looks& looks);
// Whether a display option (a root variable of movie/names.hpp) is on for the movie holding `clip`.
bool optionOn(const player::Clip& clip, const char* option);

} // namespace presentation::ball
