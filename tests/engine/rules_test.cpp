// SPDX-License-Identifier: GPL-3.0-or-later
// Which balls can move and where they land: positions in their text form with the expected marks.
#include "game_fixture.hpp"

#include <vector>

namespace {

using tarvel_test::GameFixture;

// The movable balls as a board of 'x' (movable) and '.' marks.
std::string movableMarks(const engine::Game& game) {
    std::string out;
    for (int r = 0; r < game.board.rows; ++r) {
        for (int c = 0; c < game.board.columns; ++c)
            out += game.cells[game.index(r, c)].movable ? 'x' : '.';
        // Each row ends with a line end, to match the form rows() makes.
        out += '\n';
    }
    return out;
}

// Landing cells by name in row-major order, so expected lists must be written in that order.
std::vector<std::string> landingCells(const engine::Game& game) {
    std::vector<std::string> out;
    for (int r = 0; r < game.board.rows; ++r)
        for (int c = 0; c < game.board.columns; ++c)
            if (game.cells[game.index(r, c)].landing) out.push_back(engine::cellName(r, c));
    return out;
}

struct MarksCase {
    const char* what;
    const char* board;
    const char* movable;
};

// Case 2: with no empty cell, nothing can move; this board is reused to reach game over. Case 3:
// the 3 in the corner jumps the two 5s below it to the empty cell, while no 4 finds a landing.
// Case 4: the top row of 2s reaches the edge with no hole, but the 2 at the top right jumps the 3s
// down to the empty corner. Case 5: the 2 at column 3 jumps the 5 into the hole.
const MarksCase kMarksCases[] = {
    {"only the balls next to the centre move at the start of a checkered deal", tarvel_test::kCheckered7,
     "......."
     "...x..."
     "......."
     ".x...x."
     "......."
     "...x..."
     "......."},
    {"a ball two cells away jumps a run of two of one colour",
     "1111111"
     "1111111"
     "1111111"
     "1111111"
     "1111111"
     "1111111"
     "1111111",
     "......."
     "......."
     "......."
     "......."
     "......."
     "......."
     "......."},
    {"a run of two that differs from the mover; the neighbour of the mover's own colour blocks",
     "3444444"
     "5444444"
     "5444444"
     ".444444"
     "4444444"
     "4444444"
     "4444444",
     "x......"
     "......."
     "......."
     "......."
     "......."
     "......."
     "......."},
    {"a run that reaches the edge without an empty cell gives no move; one that ends on it does",
     "1222222"
     "3333333"
     "3333333"
     "3333333"
     "3333333"
     "3333333"
     "333333.",
     "......x"
     "......."
     "......."
     "......."
     "......."
     "......."
     "......."},
    {"a run of colour 2 followed by a ball of colour 5 gives no move, the 2 before the 5 jumps it",
     "12225.3"
     "3333333"
     "3333333"
     "3333333"
     "3333333"
     "3333333"
     "3333333",
     "...x..."
     "......."
     "......."
     "......."
     "......."
     "......."
     "......."},
};

using tarvel_test::rows;

// Every movable ball also asks for the label "l" plus its colour, for example "l1".
TEST(LightSet, MarksExactlyTheBallsThatCanJump) {
    for (const MarksCase& c : kMarksCases) {
        GameFixture f;
        f.newGame(1, engine::kRemover, 1);
        f.setBoard(c.board);
        EXPECT_EQ(movableMarks(f.game), rows(c.movable, 7)) << c.what;
        for (const engine::CellView& cell : f.game.cells) {
            if (cell.movable) {
                EXPECT_EQ(cell.requestedLabel(), "l" + std::to_string(cell.colour())) << c.what;
            }
        }
    }
}

// A position with no movable ball puts the game in cmGameOver and clears the selection to -1 on
// both axes.
TEST(LightSet, NoMovableBallEndsTheGameWithNoMarks) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(kMarksCases[1].board);
    EXPECT_EQ(f.game.mode, engine::cmGameOver);
    EXPECT_EQ(f.game.selectedRow, -1);
    EXPECT_EQ(f.game.selectedColumn, -1);
}

// A fresh LightSet drops the landing marks and the selection of the position before, and returns
// to selection mode.
TEST(LightSet, ClearsTheMarksOfThePositionBefore) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.select("b0103");
    ASSERT_FALSE(landingCells(f.game).empty());
    f.engine.LightSet();
    EXPECT_TRUE(landingCells(f.game).empty());
    EXPECT_EQ(f.game.selectedRow, -1);
    EXPECT_EQ(f.game.mode, engine::cmStepSelect);
}

// The text has 12 characters per line, line end included, so 5 x 12 + 10 is row 5, column 10. That
// cell becomes the hole the 1 reaches by jumping nine 2s.
TEST(LightSet, RunOfNineOnTheLargestBoard) {
    GameFixture f;
    f.newGame(3, engine::kRemover, 1);
    std::string board;
    for (int r = 0; r < 11; ++r)
        board += r == 5 ? "12222222223\n" : "44444444444\n";
    // Replaces the 3 at the end of row 5 with the empty cell.
    board[5 * 12 + 10] = '.';
    f.setBoard(board);
    EXPECT_TRUE(f.cell(5, 0).movable);
    f.select("b0500");
    EXPECT_EQ(landingCells(f.game), std::vector<std::string>{"b0510"});
}

struct SelectCase {
    const char* what;
    const char* board;
    const char* cell;
    std::vector<std::string> landings;
};

// Each landing cell asks for the label "bb". The chosen ball is flagged selected and its row and
// column are stored, with the mode left in selection. Case 1: the 4 in the middle jumps a 1 in
// each direction to the empty cell beyond it.
TEST(SplashSet, MarksOneLandingCellPerOpenDirection) {
    const SelectCase cases[] = {
        {"all four directions",
         "3333333"
         "333.333"
         "3331333"
         "3.141.3"
         "3331333"
         "333.333"
         "3333333",
         "b0303",
         {"b0103", "b0301", "b0305", "b0503"}},
        {"a run of three upwards, nothing else",
         "333.333"
         "3332333"
         "3332333"
         "3332333"
         "3331333"
         "3333333"
         "3333333",
         "b0403",
         {"b0003"}},
        {"a corner ball: only down and right are tried",
         "12.3333"
         "2333333"
         "2333333"
         ".333333"
         "3333333"
         "3333333"
         "3333333",
         "b0000",
         {"b0002", "b0300"}},
    };
    for (const SelectCase& c : cases) {
        GameFixture f;
        f.newGame(1, engine::kRemover, 1);
        f.setBoard(c.board);
        f.select(c.cell);
        EXPECT_EQ(landingCells(f.game), c.landings) << c.what;
        for (const std::string& landing : c.landings) {
            // parseCellName gives the row and column of a name on a 7x7 board.
            auto at = engine::parseCellName(landing, 7, 7);
            EXPECT_EQ(f.cell(at->row, at->column).requestedLabel(), "bb") << c.what;
        }
        auto at = engine::parseCellName(c.cell, 7, 7);
        EXPECT_TRUE(f.cell(at->row, at->column).selected) << c.what;
        EXPECT_EQ(f.game.selectedRow, at->row);
        EXPECT_EQ(f.game.selectedColumn, at->column);
        EXPECT_EQ(f.game.mode, engine::cmStepSelect);
    }
}

// The first ball loses its selected flag and goes back to its movable label "l1". The landing
// marks become those of the new ball.
TEST(SplashSet, SelectingAnotherBallMovesSelectionAndMarks) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.select("b0103");
    f.select("b0301");
    EXPECT_FALSE(f.cell(1, 3).selected);
    EXPECT_EQ(f.cell(1, 3).requestedLabel(), "l1");
    EXPECT_TRUE(f.cell(3, 1).selected);
    EXPECT_EQ(landingCells(f.game), std::vector<std::string>{"b0303"});
}

// Each bad name is dropped, and the earlier selection and its one landing cell stay. The names
// cover an unmovable ball, the empty centre, cells off the board and malformed names.
TEST(SplashSet, RequestsThatDoNotApplyChangeNothing) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.select("b0103");
    for (const char* name : {"b0000", "b0303", "b0707", "b9999", "", "x0103", "b01"}) {
        f.select(name);
        EXPECT_TRUE(f.cell(1, 3).selected) << name;
        EXPECT_EQ(landingCells(f.game), std::vector<std::string>{"b0303"}) << name;
    }
    // Outside the selection mode (the board still settles after a change) selection waits.
    f.engine.LightSet();
    f.game.mode = engine::cmLightSet;
    f.select("b0301");
    EXPECT_FALSE(f.cell(3, 1).selected);
}

} // namespace
