// SPDX-License-Identifier: GPL-3.0-or-later
// The search for a game of two players: each wants to end ahead, so the value of a position is the
// margin the player to move can make over the other. An alpha-beta search on that margin, one move
// deeper each round until the game's end is in reach or the time is up. In COLOR LIFE each new ball is
// drawn at random.
#pragma once

#include "rules/moves.hpp"
#include "solver/budget.hpp"
#include "solver/random.hpp"

#include <optional>

namespace solver {

struct DuelReport {
    std::optional<rules::Move> best;
    // How far ahead of the other player the player to move gets from here along the expected line.
    double margin = 0;
    int depth = 0;
    bool finished = false;
};

DuelReport duelSearch(const rules::Position& root, int maxDepth, const Budget& budget, Rng& rng);

} // namespace solver
