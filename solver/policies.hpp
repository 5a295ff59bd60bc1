// SPDX-License-Identifier: GPL-3.0-or-later
// Simple players to measure the solver against: one that moves at random and one that always takes
// the move worth most points now (the jump over the longest run, or the richest chain in CHECKERS).
#pragma once

#include "rules/moves.hpp"
#include "solver/random.hpp"

#include <optional>

namespace solver {

std::optional<rules::Move> randomMove(const rules::Position& p, Rng& rng);
std::optional<rules::Move> greedyMove(const rules::Position& p);
// The points a move earns, without making it.
double movePoints(const rules::Position& p, rules::Move m);

} // namespace solver
