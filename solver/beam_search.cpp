// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/beam_search.hpp"

#include "solver/evaluation.hpp"

#include <algorithm>
#include <unordered_set>

namespace solver {

namespace {

// A position kept in the beam with the points gathered to reach it. trace indexes steps_, so a
// line is rebuilt by walking back through its parents instead of being copied into every node;
// root is the index in firstMoves_ of the move the line began with.
struct Node {
    rules::Position position;
    double score = 0;
    int trace = -1; // the step that led here; -1 at the root
    int root = -1;  // which first move the line began with
};

// A child found while a level is expanded, held only as its parent's index and move until it
// survives the cut. Only then is its position replayed, so children that lose cost no kept
// position. rank orders them; score is the bare points carried on.
struct Candidate {
    int parent;
    rules::Move move;
    int newCell;
    int newColour;
    double score;
    double rank;
    std::uint64_t hash;
};

// One move of the kept tree; parent is the index in steps_ of the step before it, -1 after the
// root.
struct Step {
    int parent;
    rules::Move move;
};

class Round {
public:
    Round(const rules::Position& root, double score, int width, const BeamOptions& options,
          const Budget& budget, Rng& rng, const rules::MoveList& firstMoves)
        : root_(root), score_(score), width_(width), options_(options), budget_(budget), rng_(rng),
          firstMoves_(firstMoves), bestOfFirst_(firstMoves.size, -1) {}

    // False when the budget ran out before the round was over.
    bool run() {
        std::vector<Node> level{Node{root_, score_, -1, -1}};
        std::vector<Node> next;
        std::vector<Candidate> candidates;
        rules::MoveList moves;
        for (int depth = 0; !level.empty(); ++depth) {
            candidates.clear();
            for (int n = 0; n < static_cast<int>(level.size()); ++n) {
                // Checked once per expanded node. On false, best_ and bestOfFirst_ keep whatever
                // lines had already ended.
                if (budget_.over()) return false;
                const Node& node = level[n];
                rules::legalMoves(node.position, moves);
                for (int k = 0; k < moves.size; ++k) {
                    const rules::Move m = moves.moves[k];
                    rules::Position child = node.position;
                    const rules::Outcome outcome = rules::play(child, m);
                    int newCell = -1;
                    int newColour = 0;
                    // The drawn ball is stored in the candidate and placed again on replay, so the
                    // kept child sees the same future as the one that was ranked.
                    if (outcome.newBall) sampleNewBall(child, rng_, &newCell, &newColour);
                    const double score = node.score + rules::approximately(outcome.points);
                    // At depth 0 the node is the root, so k indexes the root's own legal moves.
                    const int first = depth == 0 ? k : node.root;
                    // The game ends here: the final total is recorded at once and the child is not
                    // kept.
                    if (!rules::anyMove(child)) {
                        finish(node.trace, m, first, finalTotal(child, score));
                        continue;
                    }
                    const double rank = score + options_.promiseWeight * runPromise(child);
                    // At the horizon the rank, score plus weighted promise, stands in for the
                    // final total.
                    if (depth + 1 >= options_.horizon) {
                        finish(node.trace, m, first, rank);
                        continue;
                    }
                    candidates.push_back({n, m, newCell, newColour, score, rank, hashOf(child)});
                }
            }
            // Every first move stays in the race for one step, so each is looked at beyond itself.
            const std::size_t keep = depth == 0
                                         ? candidates.size()
                                         : std::min(candidates.size(), static_cast<std::size_t>(width_));
            // Best rank first. For example, with width 4 and ten candidates at depth 2, the four
            // best distinct positions go on.
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
            // Duplicates are dropped only within one level. The best-ranked copy wins, and dropped
            // copies do not count toward keep.
            seen_.clear();
            next.clear();
            for (const Candidate& c : candidates) {
                if (next.size() >= keep) break;
                if (!seen_.insert(c.hash).second) continue;
                const Node& parent = level[c.parent];
                Node child{parent.position, c.score, static_cast<int>(steps_.size()),
                           depth == 0 ? indexOfFirst(c.move) : parent.root};
                rules::play(child.position, c.move);
                if (c.newCell >= 0) rules::place(child.position, c.newCell, c.newColour);
                steps_.push_back({parent.trace, c.move});
                next.push_back(std::move(child));
            }
            level.swap(next);
        }
        return true;
    }

    const Line& best() const { return best_; }
    // The best total reached after each first move, -1 where none was reached.
    const std::vector<double>& bestOfFirst() const { return bestOfFirst_; }

private:
    int indexOfFirst(rules::Move m) const {
        for (int k = 0; k < firstMoves_.size; ++k)
            if (firstMoves_.moves[k] == m) return k;
        return -1;
    }

    // A total that only ties the best keeps the earlier line. The line is rebuilt backwards and
    // then reversed: a trace chain 5 → 2 → -1 gives [last, move of step 5, move of step 2], which
    // becomes [step 2, step 5, last].
    void finish(int trace, rules::Move last, int first, double total) {
        if (first >= 0) bestOfFirst_[first] = std::max(bestOfFirst_[first], total);
        if (total <= best_.total) return;
        best_.total = total;
        best_.moves.clear();
        best_.moves.push_back(last);
        for (int t = trace; t >= 0; t = steps_[t].parent)
            best_.moves.push_back(steps_[t].move);
        std::reverse(best_.moves.begin(), best_.moves.end());
    }

    const rules::Position& root_;
    double score_;
    int width_;
    const BeamOptions& options_;
    const Budget& budget_;
    Rng& rng_;
    const rules::MoveList& firstMoves_;
    std::vector<Step> steps_;
    std::unordered_set<std::uint64_t> seen_;
    std::vector<double> bestOfFirst_;
    Line best_;
};

} // namespace

BeamReport beamSearch(const rules::Position& root, double score, const BeamOptions& options,
                      const Budget& budget, Rng& rng, const Line* known) {
    BeamReport report;
    rules::MoveList firstMoves;
    rules::legalMoves(root, firstMoves);
    if (firstMoves.size == 0) {
        report.expected = finalTotal(root, score);
        report.finished = true;
        return report;
    }
    // With chance each round plays another future, so lines from different rounds are not compared
    // and a handed-in line is not reused.
    const bool chance = root.variant == rules::kColorLife;
    if (!chance && known && !known->moves.empty()) report.line = *known;
    std::vector<double> sum(firstMoves.size, 0);
    std::vector<int> count(firstMoves.size, 0);

    // On a line already searched at full width, the narrow rounds would only find it again.
    const int firstWidth = report.line.moves.empty() ? options.firstWidth : options.maxWidth;
    // Widths double: firstWidth 1 with maxWidth 48 runs 1, 2, 4, 8, 16, 32, 64 and stops after 64,
    // the first width not below 48.
    for (int width = std::max(1, firstWidth);; width *= 2) {
        Round round(root, score, width, options, budget, rng, firstMoves);
        const bool complete = round.run();
        // An unfinished round's best line still counts, since each of its lines was played to its
        // end.
        if (!chance && round.best().total > report.line.total) report.line = round.best();
        // An unfinished round adds nothing to widestRound or to the means.
        if (!complete) break;
        report.widestRound = width;
        if (chance) {
            for (int k = 0; k < firstMoves.size; ++k) {
                if (round.bestOfFirst()[k] < 0) continue;
                sum[k] += round.bestOfFirst()[k];
                ++count[k];
            }
        }
        if (width >= options.maxWidth) {
            report.finished = true;
            break;
        }
    }

    if (!chance) {
        if (!report.line.moves.empty()) {
            report.best = report.line.moves.front();
            report.expected = report.line.total;
        }
    } else {
        // A first move is judged only on the rounds that followed it to the end of their look-ahead;
        // one followed in fewer than half of the rounds of the most followed one is judged last.
        const int most = *std::max_element(count.begin(), count.end());
        double bestMean = -1;
        for (int k = 0; k < firstMoves.size; ++k) {
            if (count[k] == 0 || 2 * count[k] < most) continue;
            const double mean = sum[k] / count[k];
            if (mean > bestMean) {
                bestMean = mean;
                report.best = firstMoves.moves[k];
            }
        }
        report.expected = bestMean;
    }
    if (!report.best) {
        // Out of time before any line was followed: the move worth most now.
        double bestPoints = -1;
        // Judged by the points its run takes right now, without looking ahead.
        for (const rules::Move& m : firstMoves) {
            const double points = rules::approximately(
                rules::runPoints(rules::startValue(root, m.from), rules::takenBy(root, m)));
            if (points > bestPoints) {
                bestPoints = points;
                report.best = m;
            }
        }
        report.expected = score + bestPoints;
    }
    return report;
}

} // namespace solver
