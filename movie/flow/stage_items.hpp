// SPDX-License-Identifier: GPL-3.0-or-later
// The items that the main timeline's frame 1 puts on the stage for the whole run: the drag area, the
// panel background and board tray, the selectors, score panels, turn markers and buttons.
#pragma once

#include "player/stage.hpp"

namespace flow {

// Places every item on frames 1..lastFrame of `root`, made from the stage's library.
void placeStageItems(player::Clip& root, player::Stage& stage, int lastFrame);

// Sends the variant and players selectors, which have no instance name, to the frames of the game's
// choices, as their arrows leave them.
void showChoices(player::Clip& root, int variant, int players);
// Sends the sound switch to the frame of the sound being on or off, as its buttons leave it.
void showSound(player::Clip& root, bool on);

} // namespace flow
