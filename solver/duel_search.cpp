// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/duel_search.hpp"

#include "solver/evaluation.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace solver {

namespace {

// The first round's window is unbounded on both sides.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Ordered {
    rules::Move move;
    double points;
};

class Duel {
public:
    Duel(const Budget& budget, Rng& rng) : budget_(budget), rng_(rng) {}

    bool stopped() const { return stopped_; }
    // True when some line of this round met the end of the game before its depth ran out, or none was cut.
    bool reachedEnd() const { return !cutByDepth_; }

    // The margin the player to move can make from here, looking `depth` moves ahead.
    double search(const rules::Position& p, int depth, double alpha, double beta, rules::Move* bestMove) {
        // over() reads a clock, so it is asked only every 64 nodes. Once stopped, every frame
        // returns at once and the round is thrown away.
        if ((++nodes_ & 63) == 0 && budget_.over()) stopped_ = true;
        if (stopped_) return 0;
        rules::MoveList list;
        rules::legalMoves(p, list);
        // No move left: the game is over and nothing more can be gained from here.
        if (list.size == 0) return 0;
        if (depth == 0) {
            // Marked so the driver knows a deeper round could change the answer.
            cutByDepth_ = true;
            return 0;
        }
        std::array<Ordered, 4 * rules::kMaxCells> moves;
        for (int k = 0; k < list.size; ++k)
            moves[k] = {list.moves[k],
                        rules::approximately(rules::runPoints(rules::startValue(p, list.moves[k].from),
                                                              rules::takenBy(p, list.moves[k])))};
        // Highest immediate points first, with ties kept in legalMoves order, so cutoffs come
        // sooner.
        std::stable_sort(moves.begin(), moves.begin() + list.size,
                         [](const Ordered& a, const Ordered& b) { return a.points > b.points; });
        double best = -kInfinity;
        for (int k = 0; k < list.size; ++k) {
            rules::Position child = p;
            const rules::Outcome outcome = rules::play(child, moves[k].move);
            if (outcome.newBall) sampleNewBall(child, rng_);
            const double points = rules::approximately(outcome.points);
            // The child's value is from the other player's side, so the window is negated and
            // shifted by the points: with points 3 and window (1, 5) the child searches (-2, 2).
            const double value = points - search(child, depth - 1, points - beta, points - alpha, nullptr);
            // A stopped search returns the best value so far, or 0 when there is none.
            if (stopped_) return best == -kInfinity ? 0 : best;
            if (value > best) {
                best = value;
                if (bestMove) *bestMove = moves[k].move;
            }
            alpha = std::max(alpha, value);
            if (alpha >= beta) break;
        }
        return best;
    }

private:
    const Budget& budget_;
    Rng& rng_;
    bool stopped_ = false;
    bool cutByDepth_ = false;
    long long nodes_ = 0;
};

} // namespace

DuelReport duelSearch(const rules::Position& root, int maxDepth, const Budget& budget, Rng& rng) {
    DuelReport report;
    rules::MoveList list;
    rules::legalMoves(root, list);
    if (list.size == 0) {
        report.finished = true;
        return report;
    }
    for (int depth = 1; depth <= maxDepth; ++depth) {
        // A fresh Duel each round, so its stop and depth flags start clear.
        Duel duel(budget, rng);
        rules::Move move;
        const double margin = duel.search(root, depth, -kInfinity, kInfinity, &move);
        // A stopped round is thrown away, and the last complete depth stands.
        if (duel.stopped()) break;
        report.best = move;
        report.margin = margin;
        report.depth = depth;
        if (duel.reachedEnd() || depth == maxDepth) {
            report.finished = true;
            break;
        }
    }
    if (!report.best) {
        // No round completed: the move that takes the most now.
        report.best = list.moves[0];
        for (const rules::Move& m : list)
            if (rules::takenBy(root, m) > rules::takenBy(root, *report.best)) report.best = m;
    }
    return report;
}

} // namespace solver
