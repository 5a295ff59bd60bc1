// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/policies.hpp"

namespace solver {

double movePoints(const rules::Position& p, rules::Move m) {
    return rules::approximately(rules::runPoints(rules::startValue(p, m.from), rules::takenBy(p, m)));
}

// Picks uniformly among the legal moves, using one draw from rng.
std::optional<rules::Move> randomMove(const rules::Position& p, Rng& rng) {
    rules::MoveList moves;
    rules::legalMoves(p, moves);
    if (moves.size == 0) return std::nullopt;
    return moves.moves[rng.below(moves.size)];
}

// Picks the legal move worth the most points, and ties keep the first move in legalMoves order.
// Starting bestPoints at -1 lets a move worth 0 still be chosen. No legal move gives nullopt.
std::optional<rules::Move> greedyMove(const rules::Position& p) {
    rules::MoveList moves;
    rules::legalMoves(p, moves);
    std::optional<rules::Move> best;
    double bestPoints = -1;
    for (const rules::Move& m : moves) {
        const double points = movePoints(p, m);
        if (points > bestPoints) {
            bestPoints = points;
            best = m;
        }
    }
    return best;
}

} // namespace solver
