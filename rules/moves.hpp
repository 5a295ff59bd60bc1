// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule of a move: a ball jumps up, down, left or right over a run of balls of one other
// colour onto the empty cell right behind it, taking the run. Each ball taken earns the current value,
// which then triples; in CHECKERS the value goes on growing while the ball that landed last moves again.
// In COLOR LIFE a move that takes a single ball brings a new ball, whose cell and colour are chance:
// the caller decides them (the game from its colour supply, the solver by sampling).
#pragma once

#include "rules/position.hpp"

#include <array>

namespace rules {

struct Direction {
    int dr;
    int dc;
};
// Up, down, left, right: the order in which directions are tried.
inline constexpr std::array<Direction, 4> kDirections{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The landing cell of the ball at `from` jumping in kDirections[direction]: the empty cell right behind
// the run of one other colour that begins at its neighbour; -1 when that direction gives no move (the
// neighbour is empty or of the ball's colour, or the run meets another colour or the edge first). A
// direction is looked at only when a neighbour and a cell behind it exist.
int landing(const Position& p, int from, int direction);

bool canMove(const Position& p, int from);
bool anyMove(const Position& p);

struct Move {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    bool operator==(const Move&) const = default;
};

// Every move of a position: cells in index order, each with its directions in the order above.
struct MoveList {
    std::array<Move, 4 * kMaxCells> moves;
    int size = 0;
    const Move* begin() const { return moves.data(); }
    const Move* end() const { return moves.data() + size; }
};
void legalMoves(const Position& p, MoveList& out);
bool isLegal(const Position& p, Move m);

// The value of the first ball the ball at `from` would take.
Score startValue(const Position& p, int from);

// The balls a move takes: always one run in a straight line.
inline int takenBy(const Position& p, Move m) {
    const int dr = p.rowOf(m.to) - p.rowOf(m.from);
    const int dc = p.columnOf(m.to) - p.columnOf(m.from);
    return (dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc) - 1;
}

// What k balls taken with start value v earn: v + 3v + 9v + ...
Score runPoints(Score value, int taken);

struct Outcome {
    int taken = 0;
    Score points = 0;
    // COLOR LIFE: a ball of chance colour comes onto an empty cell of chance.
    bool newBall = false;
    // The cells that held a ball on the span, in walk order (top row first, each row from the left),
    // the mover among them; then the landing cell.
    std::array<std::uint8_t, kMaxSide + 1> touched{};
    int touchedCount = 0;
};

// Carries out a legal move: the run and the mover leave their cells, the mover lands, the chain moves
// on. A new ball of COLOR LIFE is not placed here (see `place`).
Outcome play(Position& p, Move m);

// Puts a ball of `colour` on the empty cell `cell`.
inline void place(Position& p, int cell, int colour) {
    p.colour[cell] = static_cast<std::uint8_t>(colour);
}

} // namespace rules
