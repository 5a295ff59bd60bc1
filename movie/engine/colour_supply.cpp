// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/colour_supply.hpp"

namespace engine {

void ColourSupply::Make(RandomSource& random) {
    for (int& colour : COL)
        colour = 1 + random.below(6);
    CNT = 0;
}

int ColourSupply::Get() {
    const int colour = COL[CNT];
    CNT = (CNT + 1) % kSize;
    return colour;
}

void ColourSupply::StepBack() {
    CNT = (CNT + kSize - 1) % kSize;
}

} // namespace engine
