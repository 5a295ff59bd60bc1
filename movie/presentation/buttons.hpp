// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's two button styles: the pill button with its text label and the round button with its
// icon and hover pulse. Each is a player button whose pictures are drawn here.
#pragma once

#include "movie/presentation/looks.hpp"
#include "movie/presentation/paint.hpp"
#include "player/button.hpp"

#include <functional>
#include <string>

namespace presentation {

inline constexpr double kPillWidth = 60, kPillHeight = 30;
// The size of a pill's label (a label that must shrink to fit stays at kLegibleSize or more).
inline constexpr double kPillLabelSize = 13;

struct PillLook {
    std::string label;
    int colour = Red;         // ball colour 1..6
    bool pastel = true;       // lightened, as all but the TOP 10 button
    Colour hotLabel = kWhite; // label colour in the over and down pictures
    // What the button does, said in its tooltip (English); none: no tooltip.
    const char* tooltip = nullptr;
    // The seed's width; a screen widens a pill whose label would not fit it (pillWidthFor).
    double width = kPillWidth;
};

struct RoundLook {
    BallColours tint = kWindowTint;
    paint::Icon icon = paint::Icon::None;
    bool pressShrinks = true; // the sound toggle's buttons look the same when pressed
    // What the button does, said in its tooltip (English); none: no tooltip.
    const char* tooltip = nullptr;
};

// What a button does when released: it gets the button, whose parent() is the clip it stands in.
using ButtonAction = std::function<void(player::Button&)>;

// The width of a pill whose label is drawn whole at its full size, from the seed's width up to `widest`.
double pillWidthFor(Looks& looks, const std::string& label, double widest);

// A pill button with its origin at its top left.
std::shared_ptr<player::Button> makePillButton(const LooksPtr& looks, const PillLook& look,
                                               ButtonAction action);
// A round button with its origin at its centre, 30 px across at 100 %.
std::shared_ptr<player::Button> makeRoundButton(const LooksPtr& looks, const RoundLook& look,
                                                ButtonAction action);

// An action that calls a function of the main timeline.
ButtonAction callMain(const char* function);

// A one-frame clip holding one button at its origin: how the movie's library ships its buttons.
player::ClipPtr clipHolding(player::ObjectFactory button);

} // namespace presentation
