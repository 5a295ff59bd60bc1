// SPDX-License-Identifier: GPL-3.0-or-later
// The solver finds the one clearly best move of small positions (worked out by hand and by trying every
// line to the end) and never hints a move the rules do not allow.
#include "rules/board_text.hpp"
#include "solver/policies.hpp"
#include "solver/solver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace {

using namespace std::chrono_literals;

// Parses the board text for the given variant (kRemover unless told otherwise). A text that does
// not parse is recorded as a test failure naming that text, and an empty Position is returned so
// the test runs on and fails at its later checks.
rules::Position board(const char* text, int variant = rules::kRemover) {
    const auto p = rules::parseBoard(text, variant);
    EXPECT_TRUE(p) << text;
    return p.value_or(rules::Position{});
}

// One hand-checked position: the board text, the score already won before it, the move that must
// be hinted, and the total the solver must promise.
struct BestCase {
    const char* what;
    const char* board;
    double score; // already on the counter
    rules::Move best;
    double total;      // the game's total after the best line, bonus included
    bool greedyMisses; // the move worth most now is another one
};

TEST(Solver, FindsTheClearlyBestMoveOfSmallPositions) {
    // Cells are counted row by row from the top left. In the 7-wide first board, {0, 6} takes the
    // 1 in the top-left corner over the five 2s to the empty top-right cell.
    const BestCase cases[] = {
        {"the jump over a run of five, before a single jump blocks its landing cell",
         "122222.\n"
         "......4\n"
         "......3\n"
         "......5\n"
         "......5\n"
         "......5\n"
         "......5",
         0,
         {0, 6},
         1210,
         false},
        {"a single jump that makes a run of three for the next move (the richest move now spoils it)",
         "....2\n"
         "...2.\n"
         ".1...\n"
         ".3..2\n"
         "..112",
         0,
         {11, 21},
         140,
         true},
        {"the last jumps that leave one ball and double the total, over a richer move that leaves two",
         ".....\n"
         "....1\n"
         ".1...\n"
         "12.2.\n"
         "..2..",
         300,
         {15, 17},
         700,
         true},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::Position p = board(c.board);
        // This keeps each case honest. When greedyMisses is true, greedyMove picks a different
        // move, so a solver that only looks one move ahead would fail the case.
        ASSERT_EQ(solver::greedyMove(p) != c.best, c.greedyMisses);
        solver::Solver s;
        // The request is the position, one player and the score already won, with a two-second
        // budget.
        const solver::Hint hint = s.solve({p, 1, c.score}, 2s);
        ASSERT_TRUE(hint.move);
        EXPECT_EQ(hint.move->from, c.best.from);
        EXPECT_EQ(hint.move->to, c.best.to);
        EXPECT_EQ(hint.expected, c.total);
        EXPECT_TRUE(hint.finished) << "small positions are searched to the end well within the budget";
    }
}

TEST(Solver, FollowsItsOwnLineToTheEnd) {
    // A player who takes every hint ends with the total the first hint promised.
    const rules::Position start = board("....2\n"
                                        "...2.\n"
                                        ".1...\n"
                                        ".3..2\n"
                                        "..112");
    solver::Solver s;
    rules::Position p = start;
    double score = 0;
    // The promise comes from a first call; the loop below asks afresh before each move, so every
    // later hint is checked against it.
    const double promised = s.solve({p, 1, score}, 1s).expected;
    // The loop ends when a call hints no move, which the random-position test requires exactly
    // when the position has no move.
    while (const auto move = s.solve({p, 1, score}, 1s).move)
        score += rules::approximately(rules::play(p, *move).points);
    EXPECT_EQ(score, promised);
}

TEST(Solver, HintsOnlyLegalMovesOnRandomPositions) {
    // The fixed seed makes the 300 positions the same on every run.
    std::mt19937 random(99);
    solver::Solver s({}, 7);
    int positions = 0;
    for (int round = 0; round < 300; ++round) {
        rules::Position p;
        // Round by round this gives sizes 5, 7, 9 and 11, variants 1 to 3, and 2 to 6 colours,
        // with about one cell in three left empty.
        p.rows = p.columns = 5 + 2 * (round % 4);
        p.variant = 1 + round % 3;
        const int colours = 2 + round % 5;
        for (int i = 0; i < p.cells(); ++i)
            p.colour[i] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : 1 + random() % colours);
        // On half the checkers rounds a chain is under way from a random landing cell, so the hint
        // must also respect a chain in progress.
        if (p.variant == rules::kCheckers && round % 2 == 0) {
            p.lastLanding = static_cast<int>(random() % p.cells());
            p.chain = 90;
        }
        const int players = 1 + round % 2;
        // Three milliseconds is too short to finish the larger boards, so many of these hints come
        // from cut-off searches.
        const solver::Hint hint = s.solve({p, players, 0}, 3ms);
        SCOPED_TRACE(rules::boardText(p));
        if (rules::anyMove(p)) {
            ASSERT_TRUE(hint.move);
            EXPECT_TRUE(rules::isLegal(p, *hint.move));
            ++positions;
        } else {
            EXPECT_FALSE(hint.move);
        }
    }
    // At least 200 of the 300 positions must have had a move, so the legality check is not passed
    // vacuously.
    EXPECT_GT(positions, 200);
}

TEST(Solver, ACalledOffSearchStillHintsALegalMove) {
    rules::Position p;
    p.rows = p.columns = 11;
    std::mt19937 random(3);
    for (int i = 0; i < p.cells(); ++i)
        p.colour[i] = static_cast<std::uint8_t>(1 + random() % 6);
    // Cell 60 is the centre of the 11 by 11 board (5 × 11 + 5), the only empty cell on an
    // otherwise full board.
    p.colour[60] = 0;
    ASSERT_TRUE(rules::anyMove(p));
    // The flag is already set when solve starts, so the search is called off from the outset and
    // must still return a legal move, marked unfinished.
    const std::atomic<bool> cancel{true};
    solver::Solver s;
    const solver::Hint hint = s.solve({p, 1, 0}, 10s, &cancel);
    ASSERT_TRUE(hint.move);
    EXPECT_TRUE(rules::isLegal(p, *hint.move));
    EXPECT_FALSE(hint.finished);
}

TEST(Solver, TwoPlayersHintTheRichRunBeforeTheOtherTakesIt) {
    // Taking one ball now would leave the run of three to the other player.
    const rules::Position p = board("1222.\n"
                                    ".....\n"
                                    ".....\n"
                                    "..3..\n"
                                    "..4..");
    solver::Solver s;
    const solver::Hint hint = s.solve({p, 2, 0}, 1s);
    ASSERT_TRUE(hint.move);
    // The 1 in cell 0 jumps the three 2s to the empty cell 4 at the end of the top row.
    EXPECT_EQ(hint.move->from, 0);
    EXPECT_EQ(hint.move->to, 4);
    EXPECT_TRUE(hint.finished);
}

} // namespace
