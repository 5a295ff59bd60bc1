// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the game's state to the movie as variables of the main timeline, so that clips, the host
// ("_root.vNS") and tools read and write the same values the engine and the flow use.
#pragma once

#include "movie/engine/game.hpp"
#include "movie/flow/flow_state.hpp"

#include "player/clip.hpp"

namespace flow {

void bindRootVariables(player::Clip& root, engine::Game& game, FlowState& state);

} // namespace flow
