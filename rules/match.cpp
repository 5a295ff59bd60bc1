// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/match.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace rules {

namespace {

// A new ball is placed after most COLOR LIFE moves, and finding its cell one cell at a time was a large
// share of a replay's time: the board is read eight cells to a word instead.

// The cells from `first` on, eight to a word (the first in the lowest byte); cells past the board read as
// balls.
std::uint64_t eightCells(const Position& p, int first) {
    std::uint64_t word = 0;
    if (first + 8 <= p.cells()) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, &p.colour[static_cast<std::size_t>(first)], sizeof word);
        } else {
            for (int k = 0; k < 8; ++k)
                word |= std::uint64_t{p.colour[first + k]} << (8 * k);
        }
    } else {
        for (int k = 0; k < 8; ++k)
            word |= std::uint64_t{first + k < p.cells() ? p.colour[first + k] : std::uint8_t{0xff}}
                    << (8 * k);
    }
    return word;
}

// The lowest bit of each byte of `word` that is zero, and no other bit.
std::uint64_t zeroBytes(std::uint64_t word) {
    constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
    return ~(((word & low7) + low7) | word | low7) >> 7;
}

// The number of bits zeroBytes() set: the bytes' sum gathers in the top byte (at most 8, so no carry).
int countOf(std::uint64_t zeroes) {
    return static_cast<int>((zeroes * 0x0101010101010101ULL) >> 56);
}

int emptyCells(const Position& p) {
    int count = 0;
    for (int first = 0; first < p.cells(); first += 8)
        count += countOf(zeroBytes(eightCells(p, first)));
    return count;
}

// The `n`-th empty cell (from 0) in index order. A move that brings a new ball has just emptied two cells,
// so there is always one.
int nthEmpty(const Position& p, int n) {
    for (int first = 0; first < p.cells(); first += 8) {
        std::uint64_t empty = zeroBytes(eightCells(p, first));
        const int here = countOf(empty);
        if (n >= here) {
            n -= here;
            continue;
        }
        for (; n > 0; --n)
            empty &= empty - 1;
        return first + std::countr_zero(empty) / 8;
    }
    return 0;
}

} // namespace

const char* describe(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "legal";
    case Refusal::GameOver:
        return "the game is over: no ball can move";
    case Refusal::NotLegal:
        return "no ball there can jump onto that cell";
    case Refusal::NothingToTakeBack:
        return "there is no move to take back";
    case Refusal::TwoPlayerTakeBack:
        return "a two-player game takes no move back";
    }
    return "unknown";
}

Match::Match(std::uint64_t seed, int variant, int level, int players)
    : random_(seed), players_(players == 2 ? 2 : 1) {
    const int side = sideOfLevel(level);
    position_.rows = position_.columns = side;
    position_.variant = variant;
    position_.lastLanding = -1;
    for (std::uint8_t& colour : supply_)
        colour = static_cast<std::uint8_t>(1 + random_.below(kColours));
    for (int i = 0; i < position_.cells(); ++i) {
        position_.colour[i] = supply_[cursor_];
        cursor_ = (cursor_ + 1) % kSupplySize;
    }
    position_.colour[position_.index(side / 2, side / 2)] = 0;
}

Score Match::bonus(int player) const {
    if (position_.balls() != 1 || !over()) return 0;
    // The turn has passed after the last move: in a two-player game the one not to move moved last.
    const int last = players_ == 1 ? 1 : (turn_ == 1 ? 2 : 1);
    return player == last ? score(last) : Score(0);
}

Refusal Match::move(Move m) {
    // A legal move means the game goes on, so only a move that is not legal needs the look over the whole
    // board for any ball that can still move: a replay makes hundreds of moves and is refused rarely.
    if (m.from >= position_.cells() || m.to >= position_.cells() || !isLegal(position_, m))
        return over() ? Refusal::GameOver : Refusal::NotLegal;
    const int mover = position_.colour[m.from];
    const auto before = position_.colour;
    landingBefore_ = position_.lastLanding;
    chainBefore_ = position_.chain;
    const Outcome outcome = play(position_, m);
    taken_.clear();
    put_.clear();
    for (int k = 0; k + 1 < outcome.touchedCount; ++k)
        taken_.push_back({outcome.touched[k], before[outcome.touched[k]]});
    put_.push_back({m.to, mover});
    points_ = outcome.points;
    score_[turn_ - 1] += outcome.points;
    journalled_ = true;
    newBall_.reset();
    if (outcome.newBall) {
        int cell = takenBack_ && *takenBack_ == taken_ ? lastNewBallCell_ : -1;
        if (cell < 0 || cell >= position_.cells() || position_.colour[cell] != 0)
            cell = nthEmpty(position_, random_.below(emptyCells(position_)));
        lastNewBallCell_ = cell;
        const int colour = supply_[cursor_];
        cursor_ = (cursor_ + 1) % kSupplySize;
        place(position_, cell, colour);
        put_.push_back({cell, colour});
        newBall_ = Ball{cell, colour};
    }
    if (players_ == 2) turn_ = turn_ == 1 ? 2 : 1;
    return Refusal::None;
}

Refusal Match::takeBack() {
    if (players_ != 1) return Refusal::TwoPlayerTakeBack;
    if (!journalled_) return Refusal::NothingToTakeBack;
    journalled_ = false;
    takenBack_ = taken_;
    for (const Ball& ball : put_)
        position_.colour[ball.cell] = 0;
    for (const Ball& ball : taken_)
        position_.colour[ball.cell] = static_cast<std::uint8_t>(ball.colour);
    cursor_ = (cursor_ + kSupplySize - 1) % kSupplySize;
    score_[0] -= points_;
    position_.lastLanding = landingBefore_;
    position_.chain = chainBefore_;
    newBall_.reset();
    return Refusal::None;
}

} // namespace rules
