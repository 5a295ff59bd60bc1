// SPDX-License-Identifier: GPL-3.0-or-later
// A board in a few hundred bytes: the colour of every cell, the variant and the state of the
// CHECKERS chain. The engine builds one from its cells, the solver copies it freely while it searches.
#pragma once

#include "rules/parameters.hpp"
#include "rules/score.hpp"

#include <array>
#include <cstdint>

namespace rules {

inline constexpr int kMaxCells = kMaxSide * kMaxSide;
// The point value of the first ball a move takes when no chain goes on.
inline constexpr int kFirstValue = 10;

struct Position {
    int rows = 0;
    int columns = 0;
    int variant = kRemover;
    // The cell the last move landed on, -1 before the first move: a CHECKERS chain goes on only when
    // the ball standing there moves next.
    int lastLanding = -1;
    // The value the next ball taken earns when the chain goes on.
    Score chain = kFirstValue;
    // Colour 1..6 of each cell, row-major; 0 is an empty cell.
    std::array<std::uint8_t, kMaxCells> colour{};

    int cells() const { return rows * columns; }
    int index(int row, int column) const { return row * columns + column; }
    int rowOf(int cell) const { return cell / columns; }
    int columnOf(int cell) const { return cell % columns; }
    bool inside(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    int balls() const {
        int n = 0;
        for (int i = 0; i < cells(); ++i)
            n += colour[i] != 0;
        return n;
    }
    bool operator==(const Position&) const = default;
};

} // namespace rules
