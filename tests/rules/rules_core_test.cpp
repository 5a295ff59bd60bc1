// SPDX-License-Identifier: GPL-3.0-or-later
// The rules core on boards in their text form: which moves a position has, what each takes and scores
// in each variant, and the text form itself.
#include "rules/board_text.hpp"
#include "rules/match.hpp"
#include "rules/moves.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Boards are read as remover boards unless a variant is given. A text that does not parse is
// reported, and an empty Position comes back so the test can go on.
rules::Position board(const char* text, int variant = rules::kRemover) {
    const auto p = rules::parseBoard(text, variant);
    EXPECT_TRUE(p) << text;
    return p.value_or(rules::Position{});
}

// Moves written as "from>to" with cell indices, in the order the generator gives them.
std::vector<std::string> moveNames(const rules::Position& p) {
    rules::MoveList list;
    rules::legalMoves(p, list);
    std::vector<std::string> out;
    // Cell indices run row by row, so on a 5-wide board cell 12 is the centre.
    for (const rules::Move& m : list)
        out.push_back(std::to_string(m.from) + ">" + std::to_string(m.to));
    return out;
}

TEST(BoardText, ReadsAndWritesTheSameText) {
    // Digits are ball colours and '.' an empty cell. Each row ends in a newline, which boardText
    // writes back.
    const char* text = "12.\n"
                       "3.4\n"
                       "566\n";
    const rules::Position p = board(text);
    EXPECT_EQ(p.rows, 3);
    // Cell 1 is row 0, column 1, which holds colour 2; cell 2 is the '.'. There are 7 digits, so 7
    // balls.
    EXPECT_EQ(p.colour[1], 2);
    EXPECT_EQ(p.colour[2], 0);
    EXPECT_EQ(rules::boardText(p), text);
    EXPECT_EQ(p.balls(), 7);
}

TEST(BoardText, RefusesWhatIsNoBoard) {
    // The refused texts are an empty text, a 2 by 2 board, uneven rows, a board wider than it is
    // tall, and a 12 by 12 board, one past the 11 by 11 board used below.
    for (const char* text : {"", "12\n34", "123\n45\n612", "123\n456\n787", "1234\n1234\n1234",
                             "123456789012\n123456789012\n123456789012\n123456789012\n123456789012\n"
                             "123456789012\n123456789012\n123456789012\n123456789012\n123456789012\n"
                             "123456789012\n123456789012"})
        EXPECT_FALSE(rules::parseBoard(text)) << text;
}

struct MovesCase {
    const char* what;
    const char* board;
    std::vector<std::string> moves;
};

TEST(LegalMoves, EveryJumpInCellAndDirectionOrder) {
    // A ball jumps over a run of balls of one other colour into the first empty cell behind it. In
    // the first case, ball 2 jumps down over cell 7, and balls 10, 14 and 22 jump left, right and
    // up into cell 12. The moves come in rising order of the starting cell.
    const MovesCase cases[] = {
        {"four balls jump into the centre: up, down, left, right of it",
         "11211\n11111\n21.12\n11111\n11211",
         {"2>12", "10>12", "14>12", "22>12"}},
        {"a neighbour of the mover's own colour blocks", "11111\n11111\n11.11\n11111\n11111", {}},
        {"a run reaching the edge without an empty cell gives no move",
         "12222\n11111\n11111\n11111\n11111",
         {}},
        {"a run followed by another colour gives no move; the ball of that colour jumps",
         "1225.\n33333\n33333\n33333\n33333",
         {"2>4"}},
        {"a run of three lands at the board's edge", "1222.\n33333\n33333\n33333\n33333", {"0>4"}},
        {"the landing cell is the first empty one behind the run",
         "122.2\n33333\n33333\n33333\n33333",
         {"0>3"}},
        {"a ball jumps away from the edge; the one beside it is not tried towards it",
         "21.11\n11111\n11111\n11111\n11111",
         {"0>2"}},
        {"a ball jumps both ways along a line", ".313.\n33333\n33333\n33333\n33333", {"2>0", "2>4"}},
    };
    for (const MovesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // moveNames keeps the generator's order, so each case checks the order as well as the set
        // of moves.
        EXPECT_EQ(moveNames(board(c.board)), c.moves);
    }
}

TEST(LegalMoves, RunOfNineOnTheLargestBoard) {
    // In row 0, cell 0 holds colour 1 and cells 1 to 10 hold colour 2, so the run ends at the
    // edge.
    const rules::Position p = board("12222222222\n"
                                    "33333333333\n33333333333\n33333333333\n33333333333\n33333333333\n"
                                    "33333333333\n33333333333\n33333333333\n33333333333\n33333333333");
    EXPECT_TRUE(moveNames(p).empty()) << "the run reaches the edge";
    rules::Position open = p;
    // Emptying cell 10 leaves a run of nine balls in cells 1 to 9, with a landing cell behind it.
    open.colour[10] = 0;
    EXPECT_EQ(moveNames(open), (std::vector<std::string>{"0>10"}));
    const rules::Outcome outcome = rules::play(open, {0, 10});
    EXPECT_EQ(outcome.taken, 9);
    EXPECT_EQ(outcome.points, rules::runPoints(10, 9));
    // 98410 is 10 + 30 + … + 10·3^8: nine balls, each worth three times the one before.
    EXPECT_EQ(outcome.points, 98410);
}

TEST(Play, TakesTheRunScoresTriplingAndListsTheCellsInWalkOrder) {
    struct Case {
        const char* what;
        const char* board;
        rules::Move move;
        const char* after;
        rules::Score points;
        rules::Score chain;
        std::vector<int> touched;
    };
    // After a move, chain holds the value the next ball would earn, for example 270 after 10 + 30
    // + 90. In these cases the landing cell comes last in touched, and the other cells of the line
    // come before it in rising index, so taken balls can precede the starting cell.
    const Case cases[] = {
        {"three balls to the right: 10 + 30 + 90",
         "1222.\n33333\n33333\n33333\n33333",
         {0, 4},
         "....1\n33333\n33333\n33333\n33333\n",
         130,
         270,
         {0, 1, 2, 3, 4}},
        {"one ball upwards: the ball taken comes first in walk order",
         "33.33\n33333\n33133\n33333\n33333",
         {12, 2},
         "33133\n33.33\n33.33\n33333\n33333\n",
         10,
         30,
         {7, 12, 2}},
        {"two balls to the left",
         ".1132\n33333\n33333\n33333\n33333",
         {3, 0},
         "3...2\n33333\n33333\n33333\n33333\n",
         40,
         90,
         {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules::Position p = board(c.board);
        const rules::Outcome outcome = rules::play(p, c.move);
        EXPECT_EQ(rules::boardText(p), c.after);
        EXPECT_EQ(outcome.points, c.points);
        EXPECT_EQ(p.chain, c.chain);
        EXPECT_EQ(p.lastLanding, c.move.to);
        EXPECT_EQ(std::vector<int>(outcome.touched.begin(), outcome.touched.begin() + outcome.touchedCount),
                  c.touched);
        EXPECT_FALSE(outcome.newBall);
    }
}

TEST(Play, CheckersChainGoesOnOnlyWithTheBallThatLandedLast) {
    // Cells 0, 2, 4 and 6 of row 0 lie two apart, with colour-2 balls in between, so one ball can
    // make three jumps in turn.
    rules::Position p =
        board("12.2.2.\n4444444\n5555555\n6666666\n5555555\n4444444\n3333333", rules::kCheckers);
    EXPECT_EQ(rules::play(p, {0, 2}).points, 10);
    // The ball now on cell 2 would earn 30 next, carrying on its chain.
    EXPECT_EQ(rules::startValue(p, 2), 30);
    EXPECT_EQ(rules::play(p, {2, 4}).points, 30);
    EXPECT_EQ(rules::play(p, {4, 6}).points, 90);
    EXPECT_EQ(p.chain, 270);

    rules::Position other =
        board("12.2.2.\n4444444\n5555555\n6666666\n5555555\n4444444\n3333333", rules::kCheckers);
    rules::play(other, {0, 2});
    // Cell 7 is row 1, column 0 on this 7-wide board.
    EXPECT_EQ(rules::startValue(other, 7), 10) << "another ball starts again at 10";

    rules::Position remover = board("12.2.2.\n4444444\n5555555\n6666666\n5555555\n4444444\n3333333");
    rules::play(remover, {0, 2});
    // The same second jump scores 10 in the remover variant.
    EXPECT_EQ(rules::play(remover, {2, 4}).points, 10) << "only CHECKERS keeps the chain";
}

TEST(Play, ColorLifeAsksForANewBallOnlyAfterTakingOneBall) {
    // These are the boards of the Play cases above: one taken ball, then two, then one again under
    // the remover rules.
    rules::Position one = board("33.33\n33333\n33133\n33333\n33333", rules::kColorLife);
    EXPECT_TRUE(rules::play(one, {12, 2}).newBall);
    rules::Position two = board(".1132\n33333\n33333\n33333\n33333", rules::kColorLife);
    EXPECT_FALSE(rules::play(two, {3, 0}).newBall);
    rules::Position remover = board("33.33\n33333\n33133\n33333\n33333");
    EXPECT_FALSE(rules::play(remover, {12, 2}).newBall);
}

TEST(IsLegal, OnlyTheMovesTheGeneratorGives) {
    // This is the first board of the generator test, whose moves all land on cell 12.
    const rules::Position p = board("11211\n11111\n21.12\n11111\n11211");
    EXPECT_TRUE(rules::isLegal(p, {2, 12}));
    EXPECT_FALSE(rules::isLegal(p, {12, 2})) << "from an empty cell";
    // Cells 0 and 12 do not lie on a row or column, so they cannot be joined by a straight jump.
    EXPECT_FALSE(rules::isLegal(p, {0, 12})) << "no straight jump";
    EXPECT_FALSE(rules::isLegal(p, {7, 12})) << "a neighbour of the landing cell does not jump";
    // Cell 200 lies beyond the 25 cells of this board.
    EXPECT_FALSE(rules::isLegal(p, {200, 12}));
}

// isLegal looks only in the direction of the target: on positions all through whole games of every variant
// and board, it says yes to exactly the moves the generator lists, for every pair of cells.
TEST(IsLegal, AgreesWithTheGeneratorOnEveryPairOfCellsThroughWholeGames) {
    for (int variant = 1; variant <= rules::kVariants; ++variant)
        for (int level = 1; level <= rules::kLevels; ++level) {
            // Every variant and level is played by one player from a seed of its own.
            rules::Match match(static_cast<std::uint64_t>(40 + variant * 3 + level), variant, level, 1);
            for (int turn = 0; !match.over(); ++turn) {
                const rules::Position& p = match.position();
                rules::MoveList list;
                rules::legalMoves(p, list);
                // The move played is chosen as turn mod size, so each game always follows the same
                // path.
                const rules::Move next = list.moves[static_cast<std::size_t>(turn % list.size)];
                // Every pair is checked only on turns 0, 4, 8 and so on; on other turns the game
                // simply moves on.
                if (turn % 4 != 0) {
                    match.move(next);
                    continue;
                }
                std::vector<bool> listed(static_cast<std::size_t>(p.cells() * p.cells()));
                for (const rules::Move& m : list)
                    listed[static_cast<std::size_t>(m.from * p.cells() + m.to)] = true;
                for (int from = 0; from < p.cells(); ++from)
                    for (int to = 0; to < p.cells(); ++to) {
                        const rules::Move m{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
                        // FAIL() ends the test at the first pair where the two disagree, naming
                        // it.
                        if (rules::isLegal(p, m) != listed[static_cast<std::size_t>(from * p.cells() + to)])
                            FAIL() << "variant " << variant << " level " << level << " turn " << turn << ": "
                                   << from << ">" << to;
                    }
                // The checked position is played on too, so the game still reaches its end.
                match.move(next);
            }
        }
}

} // namespace
