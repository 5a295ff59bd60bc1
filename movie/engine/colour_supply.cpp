// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/colour_supply.hpp"

#include "rules/position.hpp"

namespace engine {

void ColourSupply::Make(RandomSource& random) {
    for (int& colour : colours)
        colour = 1 + random.below(rules::kColours);
    cursor = 0;
}

int ColourSupply::Get() {
    const int colour = colours[cursor];
    // After entry kSize - 1 the cursor returns to 0, so the deal's colours come round again in the
    // same order.
    cursor = (cursor + 1) % kSize;
    return colour;
}

void ColourSupply::StepBack() {
    // Adding kSize keeps the operand non-negative: from 0 it gives kSize - 1, the last entry.
    cursor = (cursor + kSize - 1) % kSize;
}

} // namespace engine
