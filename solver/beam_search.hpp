// SPDX-License-Identifier: GPL-3.0-or-later
// The search of a game for one player: a beam search that plays every line it keeps to the end of the
// game, the beam growing twice as wide each round until the widest allowed or the time is up. Positions
// are ranked by score plus the promise of their runs, and the same position reached in another order
// is kept once. For COLOR LIFE each new ball is drawn at random, so a round is one possible future: the
// moves are ranked by their mean over the rounds.
#pragma once

#include "rules/moves.hpp"
#include "solver/budget.hpp"
#include "solver/random.hpp"

#include <optional>
#include <vector>

namespace solver {

struct BeamOptions {
    int firstWidth = 1;
    int maxWidth = 64;
    double promiseWeight = 0.5;
    // Moves a line looks ahead at most; where it stops, the score and the promise stand for the end.
    int horizon = 200;
};

// A line of play from the searched position and the total it ends the game with.
struct Line {
    std::vector<rules::Move> moves;
    double total = -1;
};

struct BeamReport {
    std::optional<rules::Move> best;
    double expected = 0;
    // Without chance, the best line found; it may be the one handed in.
    Line line;
    int widestRound = 0;
    // Every round up to the widest allowed was searched.
    bool finished = false;
};

BeamReport beamSearch(const rules::Position& root, double score, const BeamOptions& options,
                      const Budget& budget, Rng& rng, const Line* known = nullptr);

} // namespace solver
