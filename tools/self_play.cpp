// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/self_play.hpp"

#include "movie/engine/colour_supply.hpp"
#include "movie/engine/random_source.hpp"
#include "solver/evaluation.hpp"
#include "solver/policies.hpp"

namespace self_play {

namespace {

// The game's chance: the colour supply and the random source dealt and drawn as the engine does.
struct Table {
    // The supply is made from the random source before anything else draws from it, so one seed
    // gives one deal and one sequence of later ball cells.
    Table(int side, int variant, std::uint64_t seed) : random(seed) {
        supply.Make(random);
        position.rows = position.columns = side;
        position.variant = variant;
        // The cells are filled in index order from the supply, then the centre cell is emptied; on
        // a side of 7 that is the cell at (3,3).
        for (int i = 0; i < position.cells(); ++i)
            position.colour[i] = static_cast<std::uint8_t>(supply.Get());
        position.colour[position.index(side / 2, side / 2)] = 0;
    }

    void newBall() {
        std::vector<int> empty;
        for (int i = 0; i < position.cells(); ++i)
            if (position.colour[i] == 0) empty.push_back(i);
        // An empty cell is chosen uniformly from the same random source, so where a new ball lands
        // depends on the seed and on every earlier draw.
        const int cell = empty[random.below(static_cast<int>(empty.size()))];
        rules::place(position, cell, supply.Get());
    }

    engine::SeededRandom random;
    engine::ColourSupply supply;
    rules::Position position;
};

} // namespace

rules::Position deal(int side, int variant, std::uint64_t seed) {
    return Table(side, variant, seed).position;
}

GameResult play(int side, int variant, std::uint64_t seed, const PolicySettings& settings) {
    Table table(side, variant, seed);
    // The policy's randomness comes from a second stream derived from the seed, so random moves do
    // not shift the table's own draws.
    solver::Rng rng(seed ^ 0x5eed);
    solver::Solver solver(settings.solver, seed);
    GameResult result;
    // A COLOR LIFE game that only ever takes single balls could go on for a very long time.
    constexpr int kMoveLimit = 2000;
    // The game ends when the policy finds no move or after kMoveLimit moves, whichever comes
    // first.
    while (result.moves < kMoveLimit) {
        std::optional<rules::Move> move;
        switch (settings.policy) {
        case Policy::Random:
            move = solver::randomMove(table.position, rng);
            break;
        case Policy::Greedy:
            move = solver::greedyMove(table.position);
            break;
        case Policy::Hint:
        case Policy::Deep: {
            // Only the searching policies are timed; Random and Greedy leave searchTimes empty.
            const solver::Budget timer(settings.budget, settings.solver.clock);
            move = solver.solve({table.position, 1, result.score}, settings.budget).move;
            result.searchTimes.push_back(timer.elapsedMicroseconds());
            break;
        }
        }
        if (!move) break;
        const rules::Outcome outcome = rules::play(table.position, *move);
        result.score += rules::approximately(outcome.points);
        // A move that brings a new ball gets it at once, so the next policy call sees the board
        // with that ball on it.
        if (outcome.newBall) table.newBall();
        ++result.moves;
    }
    result.total = solver::finalTotal(table.position, result.score);
    // oneBall is judged on the final position, whether the loop stopped for lack of a move or at
    // the limit.
    result.oneBall = table.position.balls() == 1;
    return result;
}

} // namespace self_play
