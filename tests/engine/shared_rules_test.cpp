// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and the solver share one rule: on a table of positions and on random ones, the balls the
// engine marks, the landing cells it offers and what its moves take and score are what the rules core
// says, in every variant.
#include "game_fixture.hpp"

#include "rules/board_text.hpp"
#include "rules/moves.hpp"

#include <random>
#include <set>

namespace {

using tarvel_test::GameFixture;

// lastLanding -1 means no chain is going on; chain is the value the next chained move would score.
struct Case {
    const char* what;
    int level;
    int variant;
    const char* board;
    int lastLanding = -1; // a CHECKERS chain going on from this cell
    rules::Score chain = 10;
};

// The chain of nine is worth 196830 = 10 x 3^9 = 10 x 19683.
const Case kCases[] = {
    {"every ball next to the centre at the start", 1, engine::kRemover, tarvel_test::kCheckered7},
    {"runs that reach the edge, and one that ends on the edge's empty cell", 1, engine::kRemover,
     "1222223\n"
     "3333333\n"
     "2333333\n"
     "1333333\n"
     "1333333\n"
     "2333333\n"
     ".222221"},
    {"balls next to each edge are not tried towards it", 1, engine::kRemover,
     ".21.12.\n"
     "2111112\n"
     "1111111\n"
     ".1111.1\n"
     "1111111\n"
     "2111112\n"
     ".21.12."},
    {"a run of nine on the largest board", 3, engine::kRemover,
     "12222222222\n"
     "33333333333\n33333333333\n33333333333\n33333333333\n33333333333\n"
     "33333333333\n33333333333\n33333333333\n33333333333\n1333333333."},
    {"the middle board, mixed runs", 2, engine::kRemover,
     "123456123\n"
     "2.3.4.5.6\n"
     "112233445\n"
     "6.6.6.6.6\n"
     "1111.2222\n"
     "3.3.3.3.3\n"
     "454545454\n"
     "..1111...\n"
     "216543216"},
    {"a CHECKERS chain goes on with the ball that landed last", 1, engine::kCheckers,
     "..12.2.\n"
     "4444444\n"
     "5555555\n"
     "6666666\n"
     "5555555\n"
     "4444444\n"
     "3333333",
     2, 30},
    {"a CHECKERS chain of nine is worth its value times three to the ninth", 1, engine::kCheckers,
     "32.2.2.\n"
     "4444444\n"
     "5555555\n"
     "6666666\n"
     "5555555\n"
     "4444444\n"
     "3333333",
     0, 196830},
    {"COLOR LIFE: single-ball moves bring a ball, longer ones do not", 1, engine::kColorLife,
     "1222.11\n"
     "2121212\n"
     "1212121\n"
     "212.212\n"
     "1212121\n"
     "2121212\n"
     "1212121"},
};

// Indices of the cells marked as landing, as a set so the order of marking does not matter.
std::set<int> landingMarks(const engine::Game& game) {
    std::set<int> out;
    for (int i = 0; i < game.cellCount(); ++i)
        if (game.cells[i].landing) out.insert(i);
    return out;
}

// Puts the position on the engine's board and checks the marks, then makes every move in turn from it.
void checkAgreement(GameFixture& f, const rules::Position& p) {
    const std::string text = rules::boardText(p);
    // Puts back the board, chain state and a zero score before each move, so score1 after a move
    // holds that move's points alone.
    auto put = [&] {
        f.setBoard(text);
        f.game.board.lastLanding = p.lastLanding;
        f.game.board.chain = p.chain;
        f.game.score1 = 0;
    };
    put();
    rules::MoveList moves;
    rules::legalMoves(p, moves);
    // For each cell, the engine's movable mark must equal canMove. Selecting each movable ball
    // must offer exactly the targets of the rules' moves from that cell.
    for (int i = 0; i < p.cells(); ++i) {
        ASSERT_EQ(f.game.cells[i].movable, rules::canMove(p, i)) << "cell " << i << "\n" << text;
        if (!f.game.cells[i].movable) continue;
        f.select(engine::cellName(p.rowOf(i), p.columnOf(i)));
        std::set<int> expected;
        for (const rules::Move& m : moves)
            if (m.from == i) expected.insert(m.to);
        ASSERT_EQ(landingMarks(f.game), expected) << "cell " << i << "\n" << text;
    }
    if (moves.size == 0) {
        EXPECT_EQ(f.game.mode, engine::cmGameOver);
    }
    // Each move is played on a copy by the rules core and through clicks by the engine. Points,
    // chain and landing must agree. Any cell where the boards differ must be one the rules leave
    // empty, which holds the engine's new ball. There must be exactly one such cell when the
    // outcome brings a new ball, and none otherwise.
    for (const rules::Move& m : moves) {
        put();
        rules::Position after = p;
        const rules::Outcome outcome = rules::play(after, m);
        f.move(p.rowOf(m.from), p.columnOf(m.from), p.rowOf(m.to), p.columnOf(m.to));
        SCOPED_TRACE(std::to_string(m.from) + ">" + std::to_string(m.to) + "\n" + text);
        EXPECT_EQ(f.game.score1, outcome.points);
        EXPECT_EQ(f.game.board.chain, after.chain);
        EXPECT_EQ(f.game.board.lastLanding, after.lastLanding);
        const rules::Position engineAfter = f.game.board;
        int newBalls = 0;
        for (int i = 0; i < p.cells(); ++i) {
            if (engineAfter.colour[i] == after.colour[i]) continue;
            EXPECT_EQ(after.colour[i], 0) << "cell " << i;
            ++newBalls;
        }
        EXPECT_EQ(newBalls, outcome.newBall ? 1 : 0);
    }
}

TEST(SharedRules, TheEngineFollowsTheRulesCoreOnATableOfPositions) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        f.newGame(c.level, c.variant, 1);
        // Text without line ends is cut into rows by the board's width. Text that has line ends is
        // parsed as written instead.
        auto p = rules::parseBoard(tarvel_test::rows(c.board, f.game.board.columns), c.variant);
        if (std::string(c.board).find('\n') != std::string::npos) p = rules::parseBoard(c.board, c.variant);
        ASSERT_TRUE(p);
        p->lastLanding = c.lastLanding;
        p->chain = c.chain;
        checkAgreement(f, *p);
    }
}

// Seed 13 makes the positions the same on every run. Each cell is empty one time in four, else
// takes a colour from 1 to 2, 3 or 4 as the round cycles. On odd rounds, a Checkers position also
// gets a chain of 270 from a random cell.
TEST(SharedRules, TheEngineFollowsTheRulesCoreOnRandomPositions) {
    // Few colours and many holes make long runs and many moves.
    std::mt19937 random(13);
    for (int variant : {engine::kRemover, engine::kColorLife, engine::kCheckers}) {
        for (int level : {1, 3}) {
            GameFixture f;
            f.newGame(level, variant, 1);
            for (int round = 0; round < 6; ++round) {
                rules::Position p;
                // The square side is taken from the board the chosen level dealt.
                p.rows = p.columns = f.game.board.columns;
                p.variant = variant;
                const int colours = 2 + round % 3;
                for (int i = 0; i < p.cells(); ++i)
                    p.colour[i] = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : 1 + random() % colours);
                if (variant == engine::kCheckers && round % 2 == 1) {
                    p.lastLanding = static_cast<int>(random() % p.cells());
                    p.chain = 270;
                }
                checkAgreement(f, p);
            }
        }
    }
}

} // namespace
