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

struct PillLook {
    std::string label;
    int colour = Red;         // ball colour 1..6
    bool pastel = true;       // lightened, as all but the TOP 10 button
    Colour hotLabel = kWhite; // label colour in the over and down pictures
};

inline constexpr double kPillWidth = 60, kPillHeight = 30;

struct RoundLook {
    BallColours tint = kWindowTint;
    paint::Icon icon = paint::Icon::None;
    bool pressShrinks = true; // the sound toggle's buttons look the same when pressed
};

// What a button does when released: it gets the button, whose parent() is the clip it stands in.
using ButtonAction = std::function<void(player::Button&)>;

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
