// SPDX-License-Identifier: GPL-3.0-or-later
// The three boards on the stage: where their cells lie, how they are named, and which clicks reach
// the engine.
#include "stage_fixture.hpp"

#include "movie/names.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using presentation::testing::StageFixture;

// One case per level: the number of cells on each side, the stage position of the top-left cell's
// centre, and the spacing between centres.
struct BoardCase {
    int level;
    int cells;
    double firstCentre; // stage x and y of cell (0, 0)
    double pitch;       // on the stage
};

class Boards : public ::testing::TestWithParam<BoardCase> {};

// Worked example for level 2, cell (1, 3): x = 32 + 38.25 * 3 = 146.75 and y = 32 + 38.25 * 1 =
// 70.25.
TEST_P(Boards, PlaceEveryCellAtItsCentreWithItsName) {
    const BoardCase& b = GetParam();
    StageFixture f;
    player::Clip& board = f.attachBoard(b.level);
    int previousDepth = 0;
    for (int r = 0; r < b.cells; ++r)
        for (int c = 0; c < b.cells; ++c) {
            const std::string name = movie::names::cellName(r, c);
            player::Clip* cell = board.childClip(name);
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_EQ(cell->currentFrame(), 1) << name;
            EXPECT_FALSE(cell->playing()) << name;
            // Depths must rise strictly in row-major order, so each later cell draws above every
            // earlier one.
            EXPECT_GT(cell->depth(), previousDepth) << name << " lies above the cell before it";
            previousDepth = cell->depth();
            player::Point at = cell->localToStage({0, 0});
            EXPECT_NEAR(at.x, b.firstCentre + b.pitch * c, 1e-9) << name;
            EXPECT_NEAR(at.y, b.firstCentre + b.pitch * r, 1e-9) << name;
        }
    // The name one row past the board must not exist: b1100 for the 11-cell board, and b1111 for
    // the smaller ones.
    EXPECT_EQ(board.childClip(b.cells == 11 ? "b1100" : "b1111"), nullptr);
}

// The prefix is empty, and each instance is named level1 to level3 after its level.
INSTANTIATE_TEST_SUITE_P(, Boards,
                         ::testing::Values(BoardCase{1, 7, 50, 45}, BoardCase{2, 9, 32, 38.25},
                                           BoardCase{3, 11, 28, 31.5}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

class BoardClicks : public ::testing::Test {
protected:
    // Every cell movable, so that every ball carries its hot-spot.
    void allMovable(int cells) {
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c)
                f.cell(r, c).gotoAndStop("l2");
    }
    StageFixture f;
};

TEST_F(BoardClicks, BetweenTwoBallsReachesNoHotSpot) {
    f.attachBoard(1);
    allMovable(7);
    // On level 1 the centres lie at 50 and 95, so 72 sits near the midpoint and hits nothing. 64.5
    // lies 14.5 right of the first centre and 80.5 lies 14.5 left of the second, and both still
    // reach a hot-spot.
    f.click({72, 50});
    EXPECT_TRUE(f.calls.empty());
    f.click({64.5, 50});
    f.click({80.5, 50});
    EXPECT_EQ(f.calls, (std::vector<std::string>{"SplashSet(b0000)", "SplashSet(b0001)"}));
}

TEST_F(BoardClicks, TheCornerOfTheLargestBoardHasADisc21PxAcross) {
    f.attachBoard(3);
    allMovable(11);
    // 28 + 31.5 * 10 = 343.
    EXPECT_NEAR(f.cellCentre(10, 10).x, 343, 1e-9);
    EXPECT_NEAR(f.cellCentre(10, 10).y, 343, 1e-9);
    // 10.4 reaches and 10.6 misses on either side, so the disc's radius lies between them, about
    // 21 px across.
    for (auto [dx, reaches] : {std::pair{10.4, true}, {10.6, false}, {-10.4, true}, {-10.6, false}}) {
        f.calls.clear();
        f.click({343 + dx, 343});
        EXPECT_EQ(f.calls.size(), reaches ? 1u : 0u) << "dx " << dx;
    }
}

TEST_F(BoardClicks, APressOnOneHotSpotAndAReleaseElsewhereDoNothing) {
    f.attachBoard(1);
    allMovable(7);
    // (0, 2) becomes a landing cell, so releases are tried over a movable ball, a landing cell and
    // the empty gap at (72, 50).
    f.cell(0, 2).gotoAndStop("bb");
    const player::Point pressAt = f.cellCentre(0, 0);
    for (player::Point releaseAt : {f.cellCentre(0, 1), f.cellCentre(0, 2), player::Point{72, 50}}) {
        f.stage.mouseMove(pressAt);
        f.stage.mouseDown(pressAt);
        f.stage.mouseMove(releaseAt);
        f.stage.mouseUp(releaseAt);
    }
    EXPECT_TRUE(f.calls.empty());
}

TEST_F(BoardClicks, AHotSpotShowsThePointingHand) {
    f.attachBoard(2);
    f.cell(4, 4).gotoAndStop("bb");
    // "d1" is a plain ball, which carries no hot-spot, so the hand cursor goes away over it.
    f.cell(4, 5).gotoAndStop("d1");
    f.stage.mouseMove(f.cellCentre(4, 4));
    EXPECT_TRUE(f.stage.wantsHandCursor());
    f.stage.mouseMove(f.cellCentre(4, 5));
    EXPECT_FALSE(f.stage.wantsHandCursor());
    f.click(f.cellCentre(4, 4));
    EXPECT_EQ(f.calls, std::vector<std::string>{"Step(b0404)"});
}

TEST_F(BoardClicks, ALevelChangeReplacesTheBoardWhole) {
    f.attachBoard(3);
    // Only the 11-cell board has b1010, so its absence, together with b0606 from the 7-cell board
    // being present, shows the old board was removed whole.
    f.attachBoard(1);
    EXPECT_EQ(f.board().childClip("b1010"), nullptr);
    EXPECT_NE(f.board().childClip("b0606"), nullptr);
    EXPECT_EQ(f.root().attachedAt(10), &f.board());
}

} // namespace
