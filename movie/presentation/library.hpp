// The presentation's entry point: every library clip of the movie (see movie/names.hpp), with its
// frames, labels, children, hit areas and looks, registered on a stage.
#pragma once

#include "player/stage.hpp"

namespace presentation {

void registerLibrary(player::Stage& stage);

} // namespace presentation
