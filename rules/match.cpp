// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/match.hpp"

namespace rules {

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
    if (!over() || position_.balls() != 1) return 0;
    // The turn has passed after the last move: in a two-player game the one not to move moved last.
    const int last = players_ == 1 ? 1 : (turn_ == 1 ? 2 : 1);
    return player == last ? score(last) : Score(0);
}

Refusal Match::move(Move m) {
    if (over()) return Refusal::GameOver;
    if (m.from >= position_.cells() || m.to >= position_.cells() || !isLegal(position_, m))
        return Refusal::NotLegal;
    const int mover = position_.colour[m.from];
    const Position before = position_;
    landingBefore_ = position_.lastLanding;
    chainBefore_ = position_.chain;
    const Outcome outcome = play(position_, m);
    taken_.clear();
    put_.clear();
    for (int k = 0; k + 1 < outcome.touchedCount; ++k)
        taken_.push_back({outcome.touched[k], before.colour[outcome.touched[k]]});
    put_.push_back({m.to, mover});
    points_ = outcome.points;
    score_[turn_ - 1] += outcome.points;
    journalled_ = true;
    newBall_.reset();
    if (outcome.newBall) {
        int cell = takenBack_ && *takenBack_ == taken_ ? lastNewBallCell_ : -1;
        if (cell < 0 || cell >= position_.cells() || position_.colour[cell] != 0) {
            std::array<int, kMaxCells> empty{};
            int empties = 0;
            for (int i = 0; i < position_.cells(); ++i)
                if (position_.colour[i] == 0) empty[empties++] = i;
            cell = empty[random_.below(empties)];
        }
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
