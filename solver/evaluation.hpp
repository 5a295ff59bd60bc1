// SPDX-License-Identifier: GPL-3.0-or-later
// What the searches know about a position besides its score: a hash for spotting the same position
// reached in another order, the promise of its runs, and the total a finished game shows.
#pragma once

#include "rules/moves.hpp"
#include "solver/random.hpp"

#include <cstdint>

namespace solver {

std::uint64_t hashOf(const rules::Position& p);

// What the runs on the board would earn if each were jumped as it stands: every maximal line of two
// or more balls of one colour counts what a jump over it scores. Long runs are where points come from,
// so a search that keeps them wins more than one that breaks them for a few points now.
double runPromise(const rules::Position& p);

// The total a finished game shows: a single ball left doubles the score.
inline double finalTotal(const rules::Position& p, double score) {
    return p.balls() == 1 ? 2 * score : score;
}

// COLOR LIFE's new ball as the solver sees it: any empty cell, any colour, all equally likely.
void sampleNewBall(rules::Position& p, Rng& rng, int* cell = nullptr, int* colour = nullptr);

} // namespace solver
