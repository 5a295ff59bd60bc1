// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/evaluation.hpp"

#include <array>
#include <cstring>

namespace solver {

namespace {

// One random key for each cell and colour, colour 0 (empty) included, and one for each landing
// cell. hashOf XORs these keys together, so a position's hash does not depend on the order in
// which its cells were set.
struct Keys {
    std::array<std::array<std::uint64_t, rules::kColours + 1>, rules::kMaxCells> cell{};
    std::array<std::uint64_t, rules::kMaxCells + 1> landing{};
};

const Keys& keys() {
    // The keys are built once, on first use, from a fixed seed. A given position therefore hashes
    // to the same value in every run.
    static const Keys k = [] {
        Keys out;
        Rng rng(0x7a2e1);
        for (auto& cell : out.cell)
            for (auto& key : cell)
                key = rng.next();
        for (auto& key : out.landing)
            key = rng.next();
        return out;
    }();
    return k;
}

// Runs of fewer than two balls score nothing. A longer run is valued at what a jump over it,
// starting from the first value, would score.
double runValue(int length) {
    return length >= 2 ? rules::approximately(rules::runPoints(rules::kFirstValue, length)) : 0;
}

} // namespace

std::uint64_t hashOf(const rules::Position& p) {
    const Keys& k = keys();
    std::uint64_t h = 0;
    for (int i = 0; i < p.cells(); ++i)
        h ^= k.cell[i][p.colour[i]];
    // Only CHECKERS carries anything from one move to the next besides the board.
    if (p.variant == rules::kCheckers && p.lastLanding >= 0) {
        // The chain's value is 10 x 3^k: its low 64 bits tell one k from another.
        const std::uint64_t chain = static_cast<std::uint64_t>(p.chain & 0xFFFFFFFFFFFFFFFFull);
        // The factor chain | 1 is odd, so it is never zero: the landing key always enters the
        // hash, scaled by the chain.
        h ^= k.landing[p.lastLanding] * (chain | 1);
    }
    return h;
}

// Counts each maximal run in every row and then in every column, so one ball can add to both a row
// run and a column run.
double runPromise(const rules::Position& p) {
    double total = 0;
    for (int r = 0; r < p.rows; ++r) {
        int length = 0;
        int colour = 0;
        for (int c = 0; c < p.columns; ++c) {
            const int here = p.colour[p.index(r, c)];
            if (here != 0 && here == colour) {
                ++length;
                continue;
            }
            // The run that just ended is valued before this cell starts a new one, and an empty
            // cell starts none. For the row 1 1 2 0 2 2, this adds runValue(2) at the first 2,
            // runValue(1) at the 0, runValue(0) at the next 2, and runValue(2) after the loop.
            total += runValue(length);
            colour = here;
            length = here != 0 ? 1 : 0;
        }
        // A run that reaches the last cell of the line is still open here.
        total += runValue(length);
    }
    for (int c = 0; c < p.columns; ++c) {
        int length = 0;
        int colour = 0;
        for (int r = 0; r < p.rows; ++r) {
            const int here = p.colour[p.index(r, c)];
            if (here != 0 && here == colour) {
                ++length;
                continue;
            }
            total += runValue(length);
            colour = here;
            length = here != 0 ? 1 : 0;
        }
        total += runValue(length);
    }
    return total;
}

void sampleNewBall(rules::Position& p, Rng& rng, int* cell, int* colour) {
    std::array<std::uint8_t, rules::kMaxCells> empty{};
    int count = 0;
    for (int i = 0; i < p.cells(); ++i)
        if (p.colour[i] == 0) empty[count++] = static_cast<std::uint8_t>(i);
    // With no empty cell, nothing is drawn: p is unchanged and the outputs keep their values.
    // Otherwise the cell is drawn before the colour, so swapping the two draws would change what a
    // given seed produces.
    if (count == 0) return;
    const int at = empty[rng.below(count)];
    const int c = 1 + rng.below(rules::kColours);
    rules::place(p, at, c);
    if (cell) *cell = at;
    if (colour) *colour = c;
}

} // namespace solver
