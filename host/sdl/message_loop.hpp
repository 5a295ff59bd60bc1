// The program's one loop: it hands the window's events to the main window, plays the movie at 25 frames a
// second and shows each frame that changed, until the main window closes or the desktop ends the program.
#pragma once

#include "host/fMain.hpp"
#include "host/sdl/sdl_platform.hpp"

#include "player/stage.hpp"

namespace tarvel::host {

void runMessageLoop(SdlPlatform& platform, TfmMain& form, player::Stage& stage);

} // namespace tarvel::host
