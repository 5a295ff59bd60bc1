// SPDX-License-Identifier: GPL-3.0-or-later
// The looks the overlay screens share: the raised grey panel with its shadow, the sunken slots of
// the text fields, and a clip shaped like a screen whose still picture is drawn once per frame.
#pragma once

#include "movie/presentation/buttons.hpp"
#include "movie/presentation/looks.hpp"

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace presentation::screen {

// A screen of w x h: the panel covers (0, 0) to (w - 5, h - 5), its shadow (5, 5) to (w, h).
void drawPanel(cairo_t* cr, double w, double h);
// A sunken rounded slot around a text field: dark lines above and left, light below and right.
void drawSlot(cairo_t* cr, double x, double y, double w, double h);

// What a screen draws beneath its buttons and fields on one frame, beyond the panel.
using FrameDrawing = std::function<void(cairo_t* cr, Looks& looks, int frame)>;

// A clip of `frames` frames, stopped on frame 1, sized w x h, that draws its panel and the frame's
// still picture through the picture cache under `key`.
player::ClipPtr makeScreenClip(const LooksPtr& looks, std::string key, int frames, double w, double h,
                               FrameDrawing drawing);

// Places a pill button at (x, y) on frames first..last of a screen, calling a main-timeline function.
void placePill(player::Clip& screen, const LooksPtr& looks, int depth, const PillLook& look,
               const char* function, double x, double y, int first = 1, int last = 1);
// Pill buttons side by side on frames first..last, `gap` apart, the first at `depth` and each next one
// deeper, their tops at `y`. Each is as wide as its label needs in the player's language (from the
// seed's width up to `widest`); the row ends at `at` (Right) or is centred on it (Centre), so in English
// it stands where the seed's buttons stood.
struct RowPill {
    PillLook look;
    const char* function;
};
enum class RowAlign { Right, Centre };
void placePillRow(player::Clip& screen, const LooksPtr& looks, int depth, std::vector<RowPill> pills,
                  RowAlign align, double at, double y, double gap, int first = 1, int last = 1);
inline constexpr double kWidestScreenPill = 100;

// Places a round button (the screens' page arrows) at (x, y), drawn at `scale`, on frames first..last.
void placeRoundButton(player::Clip& screen, const LooksPtr& looks, int depth, const RoundLook& look,
                      const char* function, double x, double y, double scale, int first, int last);

// The pill buttons of the screens: close and OK blue, CANCEL red (all lightened), publish magenta.
inline PillLook blueButton(std::string label) {
    return {.label = std::move(label), .colour = Blue};
}
inline PillLook redButton(std::string label) {
    return {.label = std::move(label), .colour = Red};
}
inline PillLook magentaButton(std::string label) {
    return {.label = std::move(label), .colour = Magenta, .pastel = false};
}

// Embossed captions of the screens' headings and labels.
inline Lettering embossed(double size, Anchor anchor = Anchor::Centre) {
    return {.size = size, .colour = kCaptionInk, .style = CaptionStyle::Embossed, .anchor = anchor};
}

} // namespace presentation::screen
