// SPDX-License-Identifier: GPL-3.0-or-later
// The game's parameters in one table: its colours, variants, levels with their board sizes, and how
// many may play. Every side that needs one of these numbers reads it here.
#pragma once

#include <array>
#include <cstddef>

namespace rules {

// Ball colours are 1..kColours; 0 is an empty cell.
inline constexpr int kColours = 6;

// The variants, numbered as the movie numbers them.
inline constexpr int kRemover = 1;
inline constexpr int kColorLife = 2;
inline constexpr int kCheckers = 3;
inline constexpr int kVariants = 3;

// Levels 1..kLevels, each with a square board of its side.
inline constexpr int kLevels = 3;
inline constexpr std::array<int, kLevels> kLevelSides{7, 9, 11};
inline constexpr int kMaxSide = kLevelSides[kLevels - 1];

// One player, or two taking turns.
inline constexpr int kMaxPlayers = 2;

// A table of best scores for each variant and level.
inline constexpr int kScoreTables = kVariants * kLevels;

// The colours rolled at the start of a game, handed out in turn to the new balls.
inline constexpr int kSupplySize = 200;

inline constexpr bool validVariant(int variant) {
    return variant >= 1 && variant <= kVariants;
}
inline constexpr bool validLevel(int level) {
    return level >= 1 && level <= kLevels;
}
// The side of the board of a valid level.
inline constexpr int sideOfLevel(int level) {
    return kLevelSides[static_cast<std::size_t>(level - 1)];
}

} // namespace rules
