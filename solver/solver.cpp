// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.hpp"

#include "solver/duel_search.hpp"

namespace solver {

// Beam width by board side: a side of up to 7 gives 1024, 8 or 9 gives 128, and larger boards get
// 64.
int defaultWidth(int side) {
    // On 7x7 a search of width 256 ends in some 20 ms of its 200: the wider beam uses the time it has
    // and comes within a tenth of the deep reference search.
    return side <= 7 ? 1024 : side <= 9 ? 128 : 64;
}

Solver::Solver(Settings settings, std::uint64_t seed) : settings_(settings), rng_(seed) {}

// Looks for the request among the positions the remembered line passed through, matching the score
// as well. On a hit at step k, it returns the moves from k onward, with the whole line's expected
// total.
std::optional<Line> Solver::rest(const Request& request) const {
    for (std::size_t k = 0; k < plan_.positions.size(); ++k) {
        if (plan_.positions[k] == request.position && plan_.scores[k] == request.score) {
            Line line;
            line.moves.assign(plan_.line.moves.begin() + static_cast<std::ptrdiff_t>(k),
                              plan_.line.moves.end());
            line.total = plan_.line.total;
            return line;
        }
    }
    return std::nullopt;
}

void Solver::remember(const Request& request, const Line& line) {
    // Clears the old plan first, then replays the line from the request, storing each position and
    // score before its move. This makes positions[k] the position where moves[k] is played.
    plan_ = Plan{};
    plan_.line = line;
    rules::Position p = request.position;
    double score = request.score;
    for (const rules::Move& m : line.moves) {
        plan_.positions.push_back(p);
        plan_.scores.push_back(score);
        score += rules::approximately(rules::play(p, m).points);
    }
}

Hint Solver::solve(const Request& request, std::chrono::microseconds budget,
                   const std::atomic<bool>* cancel) {
    const Budget clock(budget, settings_.clock, cancel);
    Hint hint;
    const rules::Position& p = request.position;
    // Two players go to the duel search, which neither reads nor changes the remembered plan.
    if (request.players > 1) {
        const DuelReport duel = duelSearch(p, settings_.duelDepth, clock, rng_);
        hint.move = duel.best;
        hint.finished = duel.finished;
        hint.expected = request.score + duel.margin;
        return hint;
    }
    BeamOptions options;
    options.firstWidth = settings_.firstWidth;
    options.maxWidth = settings_.maxWidth > 0 ? settings_.maxWidth : defaultWidth(p.rows);
    options.promiseWeight = settings_.promiseWeight;
    // In COLOR LIFE the remembered line is neither used nor stored.
    const bool chance = p.variant == rules::kColorLife;
    const std::optional<Line> known = chance ? std::nullopt : rest(request);
    const BeamReport report = beamSearch(p, request.score, options, clock, rng_, known ? &*known : nullptr);
    hint.move = report.best;
    hint.expected = report.expected;
    hint.finished = report.finished;
    // An empty line leaves the previous plan in place.
    if (!chance && !report.line.moves.empty()) remember(request, report.line);
    return hint;
}

} // namespace solver
