// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game as the rules play it, with nothing of the movie: the deal of a seed, the colour supply,
// the new balls of COLOR LIFE, taking the last move back, the scores, the turn and the one-ball bonus at
// the end. It does exactly what the game's engine does, draw for draw, so that a kept list of moves
// replays to the same totals; `tests/engine` holds the two against each other.
//
// The deal: the source is seeded with the deal's seed; 200 colours are drawn, each 1 + below(6); the
// cells take them in order, row by row, and the middle cell is then emptied. A COLOR LIFE move that
// takes one ball brings a new ball: its colour is the supply's next, its cell the k-th empty cell (in
// index order, after the move) for k = below(number of empty cells); a move made again right after it
// was taken back puts its new ball where it stood before, when that cell is still empty. Taking a move
// back steps the supply's cursor back by one, whatever the move brought.
#pragma once

#include "rules/moves.hpp"
#include "rules/parameters.hpp"
#include "rules/position.hpp"
#include "rules/random.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rules {

struct Ball {
    int cell = 0;
    int colour = 0;
    bool operator==(const Ball&) const = default;
};

// Why a step of a game cannot be made; None when it can.
enum class Refusal {
    None,
    GameOver,          // no ball can move any more
    NotLegal,          // no ball stands there, or it cannot jump onto that cell
    NothingToTakeBack, // no move was made since the deal or the last take-back
    TwoPlayerTakeBack, // a two-player game takes nothing back
};
const char* describe(Refusal refusal);

class Match {
public:
    // A deal of `seed`; `variant` 1..3, `level` 1..3, `players` 1 or 2, as the caller has checked.
    Match(std::uint64_t seed, int variant, int level, int players);

    const Position& position() const { return position_; }
    int players() const { return players_; }
    // Whose turn it is, 1 or 2.
    int turn() const { return turn_; }
    const Score& score(int player) const { return score_[player == 2 ? 1 : 0]; }
    // The one-ball bonus: when a game ends with one ball, the player who moved last earns his score again.
    Score bonus(int player) const;
    // No ball can move.
    bool over() const { return !anyMove(position_); }

    Refusal move(Move m);
    Refusal takeBack();

    // The new ball of the last move, if it brought one.
    const std::optional<Ball>& newBall() const { return newBall_; }
    int supplyCursor() const { return cursor_; }
    const std::array<std::uint8_t, kSupplySize>& supply() const { return supply_; }
    const Random& random() const { return random_; }

private:
    Position position_;
    Random random_;
    std::array<std::uint8_t, kSupplySize> supply_{};
    int cursor_ = 0;
    int players_ = 1;
    int turn_ = 1;
    std::array<Score, 2> score_{};

    // The journal of the last move, as long as it can be taken back.
    bool journalled_ = false;
    std::vector<Ball> taken_; // the mover's and the run's balls, in walk order, as they stood
    std::vector<Ball> put_;   // the landing ball, then any new ball
    Score points_ = 0;
    int landingBefore_ = -1;
    Score chainBefore_ = kFirstValue;
    // What the move last taken back took, and the cell of the last new ball.
    std::optional<std::vector<Ball>> takenBack_;
    int lastNewBallCell_ = 0;
    std::optional<Ball> newBall_;
};

} // namespace rules
