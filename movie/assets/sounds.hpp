// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's event sounds, carried inside the program: the move sound "_s1" and the game-over
// sound "_s2", each a complete WAV file (16-bit mono PCM) that SDL reads from memory.
#pragma once

#include <span>
#include <string_view>

namespace assets {

// The file of the library sound `linkage`, matched without regard to letter case as the movie's
// names are; empty for a name the movie has no sound for.
std::span<const unsigned char> soundData(std::string_view linkage);

} // namespace assets
