// SPDX-License-Identifier: GPL-3.0-or-later
// The cell clip's timeline, which the engine drives and both libraries of clips share: 170 frames whose
// labelled stretches are the states of one board cell, the pulse that loops, the appearing and
// vanishing balls that hand their 1 back through the main timeline's vAnim when they end, and the two
// hot-spots that make a cell clickable. The presentation draws the frames; the flow's bare stand-ins
// (movie/flow/bare_library.hpp) show nothing, so the rules run the very same timeline without fonts.
#pragma once

#include "player/clip.hpp"

namespace movie::cell {

inline constexpr int kFrames = 170;
inline constexpr int kEmptyFrame = 1;    // "b"
inline constexpr int kTargetFrame = 170; // "bb"
inline constexpr int kPulseLength = 17;
inline constexpr int kAppearLength = 5;
inline constexpr int kVanishLength = 4;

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

// A cell clip with its labels, scripts and hot-spots; the hot-spots are discs of `hotSpotRadius` around
// the clip's origin, and hand the cell's instance name to SplashSet (a movable ball) or Step (a landing
// cell) of the main timeline (cell -> board -> main timeline).
player::ClipPtr makeTimeline(double hotSpotRadius);

} // namespace movie::cell
