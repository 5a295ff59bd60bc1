// SPDX-License-Identifier: GPL-3.0-or-later
// Headless games for measuring players: a deal made from a seed exactly as the game makes it (the
// colour supply and the COLOR LIFE cell from one seeded source), played to the end by a policy.
#pragma once

#include "rules/moves.hpp"
#include "solver/solver.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace self_play {

enum class Policy { Random, Greedy, Hint, Deep };

struct PolicySettings {
    Policy policy = Policy::Greedy;
    std::chrono::microseconds budget{200000};
    solver::Settings solver;
};

struct GameResult {
    double score = 0;
    double total = 0; // with the bonus of a single ball
    bool oneBall = false;
    int moves = 0;
    // How long each search for a move took, in microseconds.
    std::vector<std::int64_t> searchTimes;
};

// The board of `side` cells a side, dealt from `seed`.
rules::Position deal(int side, int variant, std::uint64_t seed);

GameResult play(int side, int variant, std::uint64_t seed, const PolicySettings& settings);

} // namespace self_play
