// SPDX-License-Identifier: GPL-3.0-or-later
// The key codes the movie knows, from SDL's keys: the editing and arrow keys as the player's virtual-key
// codes, letters as their capitals and other printable keys as their characters.
#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace tarvel::host {

std::optional<int> movieKeyCode(SDL_Keycode key);

} // namespace tarvel::host
