// SPDX-License-Identifier: GPL-3.0-or-later
// The solver: given a position and a time budget, the best move it finds and the final total it
// expects. The budget is a ceiling: the search ends sooner when it has done all it was set to do. It
// remembers the best line of its last search, so a player who follows it is answered faster next time.
// It never sees the game's colour supply or random source: COLOR LIFE's new balls are unknown to it.
#pragma once

#include "rules/moves.hpp"
#include "solver/beam_search.hpp"
#include "solver/budget.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace solver {

struct Request {
    rules::Position position;
    int players = 1;
    // The score of the player to move.
    double score = 0;
};

struct Hint {
    std::optional<rules::Move> move;
    // One player: the total the game is expected to show at its end, bonus included. Two players: the
    // score of the player to move plus the lead over the other that the search expects it to gain.
    double expected = 0;
    // The search did all it was set to do before the budget ran out.
    bool finished = false;
};

struct Settings {
    // Widest beam of the one-player search; wider finds more and takes longer. 0: by the board's
    // size (defaultWidth), as wide as a 200 ms budget on this machine kind puts to use.
    int maxWidth = 0;
    int firstWidth = 1;
    double promiseWeight = 0.5;
    // Moves ahead the two-player search looks at most.
    int duelDepth = 8;
    Clock clock = Clock::Wall;
};

// The widest beam for a board of `side` cells a side when none is set.
int defaultWidth(int side);

class Solver {
public:
    explicit Solver(Settings settings = {}, std::uint64_t seed = 1);

    Hint solve(const Request& request, std::chrono::microseconds budget,
               const std::atomic<bool>* cancel = nullptr);

private:
    // The remembered line: the positions it passes through and the scores there.
    struct Plan {
        std::vector<rules::Position> positions;
        std::vector<double> scores;
        Line line;
    };
    std::optional<Line> rest(const Request& request) const;
    void remember(const Request& request, const Line& line);

    Settings settings_;
    Rng rng_;
    Plan plan_;
};

} // namespace solver
