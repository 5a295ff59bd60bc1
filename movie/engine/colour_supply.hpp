// SPDX-License-Identifier: GPL-3.0-or-later
// The colour supply (the movie's `_COLOUR`): 200 colours rolled at the start of a game and handed
// out through a cyclic cursor, so that a move taken back and made again brings the same colour.
#pragma once

#include "movie/engine/random_source.hpp"
#include "rules/parameters.hpp"

#include <array>

namespace engine {

class ColourSupply {
public:
    static constexpr int kSize = rules::kSupplySize;

    std::array<int, kSize> colours{};
    int cursor = 0; // the entry the next colour comes from

    // Rolls every entry anew, each uniform over the colours, and puts the cursor on the first.
    void Make(RandomSource& random);
    // The colour under the cursor; the cursor moves on, from the last entry to the first.
    int Get();
    // Steps the cursor back by one, from the first entry to the last.
    void StepBack();
};

} // namespace engine
