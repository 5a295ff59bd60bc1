// The cell clip: 170 frames whose labelled stretches are the visual states of one board cell, the
// two hot-spots that make a cell clickable, and the end-of-animation report through vAnim.
#pragma once

#include "movie/presentation/looks.hpp"
#include "player/clip.hpp"

namespace presentation::ball {

inline constexpr int kFrames = 170;
inline constexpr int kEmptyFrame = 1;    // "b"
inline constexpr int kTargetFrame = 170; // "bb"
inline constexpr int kPulseLength = 17;
inline constexpr int kAppearLength = 5;
inline constexpr int kVanishLength = 4;
inline constexpr double kRadius = 15;
inline constexpr double kShadowOffset = 5;

constexpr int plainFrame(int colour) {
    return 1 + colour;
} // "d"n
constexpr int movableFrame(int colour) {
    return 7 + colour;
} // "l"n
constexpr int pulseFrame(int colour) {
    return 14 + kPulseLength * (colour - 1);
} // "sp"n
constexpr int appearFrame(int colour) {
    return 111 + kAppearLength * colour;
} // "s"n
constexpr int vanishFrame(int colour) {
    return 142 + kVanishLength * colour;
} // "h"n

// What a frame of the clip shows: the colour of its ball (0: none) and the ball's size (1 = 100 %).
struct FrameLook {
    int colour = 0;
    double size = 0;
};
FrameLook lookOf(int frame);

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
