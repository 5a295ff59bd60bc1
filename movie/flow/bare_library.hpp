// Stand-ins for library clips that a movie lacks (the presentation is not linked in, as in some
// headless runs): clips without looks that keep the frames, labels, stops and named parts the game
// addresses, so that every request of the game lands on a clip and can be checked.
#pragma once

#include "player/stage.hpp"

namespace flow {

// Adds a stand-in for every clip of the game's vocabulary that the stage's library does not have.
void addMissingBareClips(player::Stage& stage);

} // namespace flow
