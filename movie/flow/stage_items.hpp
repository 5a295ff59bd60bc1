// The items that the main timeline's frame 1 puts on the stage for the whole run: the drag area, the
// panel background and board tray, the selectors, score panels, turn markers and buttons.
#pragma once

#include "player/stage.hpp"

namespace flow {

// Places every item on frames 1..lastFrame of `root`, made from the stage's library.
void placeStageItems(player::Clip& root, player::Stage& stage, int lastFrame);

} // namespace flow
