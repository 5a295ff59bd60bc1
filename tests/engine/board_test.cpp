// SPDX-License-Identifier: GPL-3.0-or-later
// Building the board of a level, the cell records and their requests, the colour supply and dealing.
#include "game_fixture.hpp"

#include "movie/engine/journal.hpp"
#include "movie/names.hpp"

#include <set>

namespace {

using engine::cellName;
using engine::parseCellName;
using tarvel_test::GameFixture;

// A name is b followed by the row and then the column, two digits each: row 9, column 10 gives
// b0910.
TEST(CellNames, RowAndColumnTwoDigitsEach) {
    EXPECT_EQ(cellName(0, 7), "b0007");
    EXPECT_EQ(cellName(10, 10), "b1010");
    EXPECT_EQ(cellName(9, 10), "b0910");
    auto at = parseCellName("b0910", 11, 11);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->row, 9);
    EXPECT_EQ(at->column, 10);
}

TEST(CellNames, NamesThatLeadToNoCellAreRefused) {
    // Refused: empty, too short, too long, a non-digit, a minus sign, and row 7 or column 7 on a
    // board 7 cells a side.
    for (const char* name : {"", "b", "b030", "b03044", "bx304", "b03-4", "b0700", "b0007"})
        EXPECT_FALSE(parseCellName(name, 7, 7)) << name;
}

// Calling Init with the level already in play leaves the game as it was: board, score, journal,
// board clip and mode.
TEST(Init, SameLevelAgainChangesNothing) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    // A jump along row 3 from column 1 to column 3 scores 10 on the checkered board.
    f.move(3, 1, 3, 3);
    ASSERT_EQ(f.game.score1, 10);
    const std::string before = f.board();
    const rules::Score score = f.game.score1;
    const std::string journal = f.game.journal.taken;
    const player::Clip* board = f.clip("_f");
    const int mode = f.game.mode;

    f.engine.Init(1);

    EXPECT_EQ(f.board(), before);
    EXPECT_EQ(f.game.score1, score);
    EXPECT_EQ(f.game.journal.taken, journal);
    EXPECT_EQ(f.clip("_f"), board);
    EXPECT_EQ(f.game.mode, mode);
}

TEST(Init, EachLevelAttachesItsBoardHiddenAndEmpty) {
    struct Case {
        int level;
        int cells;
        double x;
        double scale;
    };
    // Per level: side, board position and scale. Levels 2 and 3 have 9 and 11 cells a side, placed
    // at 15 and 14 with scales 0.85 and 0.7. Level 1 has 7 cells a side, placed at 30 with scale
    // 1.
    for (const Case& c : {Case{2, 9, 15, 0.85}, Case{3, 11, 14, 0.7}, Case{1, 7, 30, 1.0}}) {
        GameFixture f;
        // A game of another level is started first, since Init on the current level changes
        // nothing.
        f.newGame(c.level == 1 ? 2 : 1, engine::kRemover, 1); // a game of another level in progress
        f.engine.Init(c.level);

        SCOPED_TRACE(c.level);
        EXPECT_EQ(f.game.level, c.level);
        EXPECT_EQ(f.game.board.rows, c.cells);
        EXPECT_EQ(f.game.board.columns, c.cells);
        ASSERT_EQ(static_cast<int>(f.game.cells.size()), c.cells * c.cells);
        for (const engine::CellView& cell : f.game.cells) {
            EXPECT_EQ(cell.colour(), 0);
            EXPECT_FALSE(cell.movable || cell.selected || cell.landing);
            EXPECT_EQ(cell.requestedLabel(), "b");
        }
        player::Clip* board = f.clip("_f");
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(f.root.attachedAt(movie::names::BoardDepth), board);
        EXPECT_DOUBLE_EQ(board->x(), c.x);
        // The board is placed at the same value for x and y.
        EXPECT_DOUBLE_EQ(board->y(), c.x);
        EXPECT_DOUBLE_EQ(board->scaleX(), c.scale);
        EXPECT_FALSE(board->visible());
        EXPECT_EQ(f.game.mode, engine::cmStart);
        EXPECT_TRUE(f.game.journal.taken.empty());
        // After Init the taken journal is empty, the undone one holds only #, and the supply
        // cursor is back at 0.
        EXPECT_EQ(f.game.journal.undoneTaken, "#");
        EXPECT_EQ(f.game.supply.cursor, 0);
        EXPECT_EQ(f.clip("L")->currentFrame(), c.level);
        // The cells reach the ball clips of the new board.
        ASSERT_NE(f.clip("_f.b0000"), nullptr);
        // The last cell's clip must be the board's last ball, named by its row and column.
        EXPECT_EQ(f.game.cells.back().clip.lock().get(), f.clip("_f." + cellName(c.cells - 1, c.cells - 1)));
    }
}

// Labels follow the record: d plus the colour for a ball, l when it is movable, sp when it is
// selected, b for an empty cell and bb for an empty landing target.
TEST(Cell, OperationsSetTheRecordAndRequestTheirLabel) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    engine::CellView& cell = f.cell(0, 0);
    f.put(0, 0, 3);
    EXPECT_EQ(cell.requestedLabel(), "d3");
    cell.markMovable(true);
    EXPECT_EQ(cell.requestedLabel(), "l3");
    cell.markSelected(true);
    EXPECT_EQ(cell.requestedLabel(), "sp3");
    EXPECT_TRUE(cell.requestedPlay());
    EXPECT_TRUE(cell.movable && cell.selected);
    cell.markSelected(false);
    EXPECT_EQ(cell.requestedLabel(), "l3");
    EXPECT_TRUE(cell.movable);
    // Emptying the cell clears all three flags.
    f.put(0, 0, 0);
    EXPECT_EQ(cell.requestedLabel(), "b");
    EXPECT_FALSE(cell.movable || cell.selected || cell.landing);
    cell.markLanding(true);
    EXPECT_EQ(cell.requestedLabel(), "bb");
    EXPECT_TRUE(cell.landing);
}

TEST(Cell, RequestsThatChangeNothingAreNotSent) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    engine::CellView& ball = f.cell(0, 0);
    f.put(0, 0, 4);
    ball.markLanding(true); // a cell with a ball is never a landing target
    EXPECT_FALSE(ball.landing);
    EXPECT_EQ(ball.requestedLabel(), "d4");

    ball.markMovable(true);
    ball.markSelected(true);
    // Three ticks move the selection pulse on, so a restart would show up as a changed frame.
    f.movie.tick(3);
    if (auto clip = ball.clip.lock()) {
        const int frame = clip->currentFrame();
        ball.markSelected(true); // the selection pulse runs on
        EXPECT_EQ(clip->currentFrame(), frame);
    }
    // Marking a selected cell movable keeps the selected label, sp4.
    ball.markMovable(true);
    EXPECT_EQ(ball.requestedLabel(), "sp4");
}

// vanish and appear each add one to the animation count.
TEST(Cell, HideAndShowCountTheirAnimation) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.game.animations = 0;
    engine::CellView& cell = f.cell(0, 0);
    f.put(0, 0, 0);
    cell.vanish(5); // on an empty cell: the vanishing ball still plays and counts
    EXPECT_EQ(cell.requestedLabel(), "h5");
    EXPECT_TRUE(cell.requestedPlay());
    EXPECT_EQ(cell.colour(), 0);
    EXPECT_EQ(f.game.animations, 1);
    // The colour is set directly on the board record, and appear then shows colour 2.
    f.game.board.colour[0] = 2;
    cell.appear(); // cuts the vanishing short: only the appearing ball takes its 1 back
    EXPECT_EQ(cell.requestedLabel(), "s2");
    EXPECT_EQ(cell.colour(), 2);
    EXPECT_EQ(f.game.animations, 2);
}

// The centre cell is (side * side - 1) / 2, which is 24, 40 and 60 for sides 7, 9 and 11. The
// supply cursor ends at the cell count, so cell i takes colours[i], and the centre's colour is
// left unused.
TEST(Start, DealsAFullBoardWithTheCentreEmpty) {
    struct Case {
        int level;
        int centre;
        int cursor;
    };
    for (const Case& c : {Case{1, 24, 49}, Case{2, 40, 81}, Case{3, 60, 121}}) {
        GameFixture f(7);
        f.newGame(c.level, engine::kRemover, 1);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(f.game.supply.cursor, c.cursor);
        for (int i = 0; i < f.game.cellCount(); ++i) {
            if (i == c.centre) {
                EXPECT_EQ(f.game.cells[i].colour(), 0);
            } else {
                EXPECT_EQ(f.game.cells[i].colour(), f.game.supply.colours[i]) << i;
                EXPECT_GE(f.game.cells[i].colour(), 1);
                EXPECT_LE(f.game.cells[i].colour(), 6);
            }
        }
        EXPECT_TRUE(f.clip("_f")->visible());
        // A fresh deal has no last landing cell.
        EXPECT_EQ(f.game.board.lastLanding, -1);
    }
}

// Level 3 leaves the cursor at 121, and 78 more draws take it to 199. The 79th draw returns
// colours[199] and wraps the cursor, so the supply holds 200 colours.
TEST(ColourSupply, CursorWrapsAtTwoHundred) {
    GameFixture f;
    f.newGame(3, engine::kColorLife, 1);
    engine::ColourSupply& supply = f.game.supply;
    ASSERT_EQ(supply.cursor, 121);
    for (int i = 0; i < 78; ++i)
        supply.Get();
    EXPECT_EQ(supply.Get(), supply.colours[199]); // the 79th
    EXPECT_EQ(supply.cursor, 0);
    EXPECT_EQ(supply.Get(), supply.colours[0]); // the 80th: the colour that filled cell 0
    EXPECT_EQ(supply.colours[0], f.game.cells[0].colour());
    supply.cursor = 0;
    // Stepping back from 0 wraps to the last colour.
    supply.StepBack();
    EXPECT_EQ(supply.cursor, 199);
}

// Seed 42 twice deals the same supply, while seed 43 deals another, and all six colours appear in
// it.
TEST(ColourSupply, RollsEveryColourAndTheSeedReplays) {
    GameFixture a(42), b(42), c(43);
    a.newGame(1, engine::kRemover, 1);
    const std::set<int> seen(a.game.supply.colours.begin(), a.game.supply.colours.end());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    b.newGame(1, engine::kRemover, 1);
    c.newGame(1, engine::kRemover, 1);
    EXPECT_EQ(a.game.supply.colours, b.game.supply.colours);
    EXPECT_NE(a.game.supply.colours, c.game.supply.colours);
}

// With two players, both score panels show frame 2 and player 1's marker comes up. Back at one
// player, Start shows frame 1 on both panels and hides the second one.
TEST(Start, PanelsAndMarkersForOneAndTwoPlayers) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 2);
    EXPECT_EQ(f.clip("SC1")->currentFrame(), 2);
    EXPECT_EQ(f.clip("SC2")->currentFrame(), 2);
    EXPECT_TRUE(f.clip("SC2")->visible());
    EXPECT_GE(f.clip("n1")->currentFrame(), 2); // player 1's marker comes up
    EXPECT_EQ(f.clip("n2")->currentFrame(), 1);
    EXPECT_EQ(f.game.turn, 1);
    EXPECT_EQ(f.game.score1, 0);
    EXPECT_EQ(f.game.score2, 0);

    f.game.players = 1;
    f.engine.Start();
    EXPECT_EQ(f.clip("SC1")->currentFrame(), 1);
    EXPECT_EQ(f.clip("SC2")->currentFrame(), 1);
    EXPECT_FALSE(f.clip("SC2")->visible());
    EXPECT_EQ(f.clip("n1")->currentFrame(), 1);
    EXPECT_EQ(f.clip("n2")->currentFrame(), 1);
}

TEST(Start, MidGameStartsAfresh) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.move(3, 1, 3, 3);
    ASSERT_GT(f.game.score1, 0);
    // Start rolls a new supply, zeroes the score, empties both journals and waits in cmLightSet.
    const auto oldColours = f.game.supply.colours;
    f.engine.Start();
    EXPECT_NE(f.game.supply.colours, oldColours);
    EXPECT_EQ(f.game.score1, 0);
    EXPECT_TRUE(f.game.journal.taken.empty());
    EXPECT_TRUE(f.game.journal.put.empty());
    EXPECT_EQ(f.game.mode, engine::cmLightSet);
    // This is the board right after the new deal, which undo must leave unchanged.
    const std::string dealt = f.board();
    f.settle();
    f.undo(); // nothing of the old game can be taken back
    EXPECT_EQ(f.board(), dealt);
}

} // namespace
