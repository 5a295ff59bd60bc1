// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one loop: it hands the window's events to the main window, plays the movie at 25 frames a
// second and shows each frame that changed, until the main window closes or the desktop ends the program.
#pragma once

#include "host/fMain.hpp"
#include "host/sdl/sdl_platform.hpp"

#include "player/stage.hpp"

#include <cstdint>

namespace tarvel::host {

// While the movie waits for input the loop blocks on the event queue and the clock stands still; it
// runs again from the first event, on its old beat.
void runMessageLoop(SdlPlatform& platform, TfmMain& form, player::Stage& stage);

// Wakes a loop that sleeps for want of input, from any thread: for work done elsewhere whose result the
// movie should show (the loop then runs its clock until the movie waits again).
void wakeMessageLoop();
std::uint32_t wakeEventType();

} // namespace tarvel::host
