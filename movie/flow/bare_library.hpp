// SPDX-License-Identifier: GPL-3.0-or-later
// The bare library: a stand-in for every library clip of movie/names.hpp, without looks, keeping the
// frames, labels, stops, scripts and named parts the game addresses. The boards hold cell clips with the
// real cell timeline (movie/cell_timeline.hpp), so the rules and the flow play exactly as in the game: a
// movie on these clips runs the rules and flow tests with no cairo, pango or fonts.
#pragma once

#include "player/stage.hpp"

namespace flow {

// Registers the bare stand-ins on the stage (a movie::LibraryRegistration).
void registerBareLibrary(player::Stage& stage);

} // namespace flow
