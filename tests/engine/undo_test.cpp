// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the last move back, and the journal's text form.
#include "game_fixture.hpp"

namespace {

using tarvel_test::GameFixture;

TEST(Journal, TextFormCountsItsEntries) {
    engine::Journal journal;
    journal.Add(true, 17, 3);
    journal.Add(true, 24, 5);
    journal.Add(false, 31, 3);
    // Each entry is a three-digit cell followed by a one-digit colour, after a count of the
    // entries. Here that is "2", then "0173", then "0245".
    EXPECT_EQ(journal.taken, "201730245");
    EXPECT_EQ(journal.put, "10313");
    EXPECT_EQ(engine::Journal::entries(journal.taken), (std::vector<engine::JournalEntry>{{17, 3}, {24, 5}}));
    for (int i = 3; i <= 10; ++i)
        journal.Add(true, 100 + i, 6);
    // With ten entries, the count takes two digits, so the size is 2 + 10 × 4 = 42.
    EXPECT_EQ(journal.taken.substr(0, 2), "10");
    EXPECT_EQ(journal.taken.size(), 42u);
    const auto entries = engine::Journal::entries(journal.taken);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[1], (engine::JournalEntry{24, 5}));
    EXPECT_EQ(entries[9], (engine::JournalEntry{110, 6}));

    journal.undoneTaken = journal.taken;
    journal.newBallCell = 12;
    EXPECT_EQ(journal.CheckInd(), 12);
    journal.Clear();
    // After Clear, CheckInd gives -1 while newBallCell keeps 12, and the landing and chain go back
    // to -1 and 10.
    EXPECT_EQ(journal.CheckInd(), -1);
    EXPECT_EQ(journal.newBallCell, 12);
    EXPECT_EQ(journal.lastLanding, -1);
    EXPECT_EQ(journal.chain, 10);
}

TEST(Undo, RemoverMoveComesBackWhole) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard("3333333"
               "3333333"
               "3333333"
               "1222.33"
               "3333333"
               "3333333"
               "3333333");
    f.game.score1 = 200;
    const std::string before = f.board();
    f.move(3, 0, 3, 4);
    // The three taken balls are worth 10 + 30 + 90 = 130.
    ASSERT_EQ(f.game.score1, 330);
    ASSERT_TRUE(f.clip("SC2")->visible());

    f.undo();
    EXPECT_EQ(f.board(), before);
    EXPECT_EQ(f.game.score1, 200);
    // The last term grows with the balls taken: three taken give 4 here, and nine taken give 10 in
    // the next test.
    EXPECT_EQ(f.game.animations, 20 + 1 + 4);
    EXPECT_EQ(f.game.mode, engine::cmLightSet);
    EXPECT_FALSE(f.clip("SC2")->visible());
    EXPECT_EQ(f.cell(3, 4).requestedLabel(), "h1");
    EXPECT_EQ(f.cell(3, 0).requestedLabel(), "s1");
    EXPECT_EQ(f.cell(3, 2).requestedLabel(), "s2");
    player::Clip* counter = f.clip("SC1.SC");
    EXPECT_EQ(counter->childClip("d4")->currentFrame(), 3); // "200"

    f.settle();
    EXPECT_EQ(f.game.mode, engine::cmStepSelect);
    EXPECT_TRUE(f.cell(3, 0).movable);
    // Only one move can be taken back; a second undo leaves the mode and score as they are.
    f.undo(); // a second press finds nothing
    EXPECT_EQ(f.game.mode, engine::cmStepSelect);
    EXPECT_EQ(f.game.score1, 200);
}

// The move jumps nine balls across the 11 × 11 board, from column 0 to column 10.
TEST(Undo, RunOfNineComesBackWhole) {
    GameFixture f;
    f.newGame(3, engine::kRemover, 1);
    std::string board;
    for (int r = 0; r < 11; ++r)
        board += r == 5 ? "1222222222." : "44444444444";
    f.setBoard(board);
    const std::string before = f.board();
    f.move(5, 0, 5, 10);
    ASSERT_NE(f.board(), before);
    f.undo();
    EXPECT_EQ(f.board(), before);
    EXPECT_EQ(f.game.score1, 0);
    EXPECT_EQ(f.game.animations, 20 + 1 + 10);
}

TEST(Undo, CheckersChainStateReturns) {
    GameFixture f;
    f.newGame(1, engine::kCheckers, 1);
    f.setBoard("12.3333"
               "3333333"
               "3333333"
               "12.2.2."
               "3333333"
               "3333333"
               "3333333");
    f.move(3, 0, 3, 2);
    f.settle();
    f.move(3, 2, 3, 4);
    f.settle();
    f.move(3, 4, 3, 6);
    ASSERT_EQ(f.game.score1, 130);
    f.undo();
    // After the third move is taken back, the chain is back at 90 and the score at 10 + 30 = 40.
    EXPECT_EQ(f.game.board.chain, 90);
    EXPECT_EQ(f.game.board.lastLanding, f.game.index(3, 4));
    EXPECT_EQ(f.game.score1, 40);
    f.settle();
    f.move(3, 4, 3, 6); // the same ball again earns 90 again
    EXPECT_EQ(f.game.score1, 130);
}

TEST(Undo, CheckersChainInterruptedByATakenBackMoveGoesOn) {
    GameFixture f;
    f.newGame(1, engine::kCheckers, 1);
    f.setBoard("12.3333"
               "3333333"
               "3333333"
               "12.2.2."
               "3333333"
               "3333333"
               "3333333");
    f.move(3, 0, 3, 2);
    f.settle();
    f.move(3, 2, 3, 4); // the chain stands at 90
    f.settle();
    // A move by another ball would start over at 10. Taking it back restores the earlier ball's
    // chain and landing, so the third jump still earns 90.
    f.move(0, 0, 0, 2); // another ball: 10
    f.undo();
    EXPECT_EQ(f.game.board.chain, 90);
    EXPECT_EQ(f.game.board.lastLanding, f.game.index(3, 4));
    f.settle();
    f.move(3, 4, 3, 6);
    EXPECT_EQ(f.game.score1, 10 + 30 + 90);
}

// Taking a move back also steps the supply cursor back. Making the same move again, with any of
// five seeds, then brings the same new ball to the same cell.
TEST(Undo, ColorLifeRedoBringsTheSameCellAndColour) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        GameFixture f(seed);
        f.newGame(1, engine::kColorLife, 1);
        f.setBoard(tarvel_test::kCheckered7);
        const std::string before = f.board();
        const int cursor = f.game.supply.cursor;
        f.move(3, 1, 3, 3);
        const std::string after = f.board();
        const engine::JournalEntry newBall = engine::Journal::entries(f.game.journal.put).back();

        f.undo();
        EXPECT_EQ(f.board(), before);
        EXPECT_EQ(f.game.supply.cursor, cursor);
        f.settle();
        f.move(3, 1, 3, 3);
        EXPECT_EQ(f.board(), after) << seed;
        EXPECT_EQ(engine::Journal::entries(f.game.journal.put).back(), newBall);
    }
}

TEST(Undo, ColorLifeOtherMoveAfterUndoTakesTheSameColourElsewhere) {
    GameFixture f(3);
    f.newGame(1, engine::kColorLife, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.move(3, 1, 3, 3);
    const engine::JournalEntry first = engine::Journal::entries(f.game.journal.put).back();
    f.undo();
    f.settle();
    // A different move after the undo draws the same next colour from the supply, but places it
    // wherever that move puts it.
    f.move(1, 3, 3, 3);
    const engine::JournalEntry second = engine::Journal::entries(f.game.journal.put).back();
    EXPECT_EQ(second.colour, first.colour);
    EXPECT_EQ(f.game.journal.newBallCell, second.index);
}

TEST(Undo, ColorLifeTwoBallMoveStillStepsTheCursorBack) {
    GameFixture f;
    f.newGame(1, engine::kColorLife, 1);
    f.setBoard("3333333"
               "3333333"
               "3333333"
               "122.333"
               "3333333"
               "3333333"
               "3333333");
    // The move from column 0 to column 3 takes two balls, so no new ball is drawn and the cursor
    // stays at 0. The undo still steps the cursor back, wrapping from 0 to 199.
    f.game.supply.cursor = 0;
    f.move(3, 0, 3, 3);
    EXPECT_EQ(f.game.supply.cursor, 0);
    f.undo();
    EXPECT_EQ(f.game.supply.cursor, 199);
}

TEST(Undo, NothingToTakeBack) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    const std::string dealt = f.board();
    f.undo();
    EXPECT_EQ(f.board(), dealt);
    EXPECT_EQ(f.game.mode, engine::cmStepSelect);
    // With no move to take back, the cursor stays where the deal left it.
    EXPECT_EQ(f.game.supply.cursor, 49);
}

TEST(Undo, ActsUnderAnOverlayButNotInATwoPlayerGame) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    const std::string before = f.board();
    f.move(3, 1, 3, 3);
    // Undo acts even while another screen holds the mode, and it puts the board into cmLightSet.
    f.game.mode = engine::cmNothing; // a screen is open
    f.undo();
    EXPECT_EQ(f.board(), before);
    EXPECT_EQ(f.game.mode, engine::cmLightSet);

    GameFixture two;
    two.newGame(1, engine::kRemover, 2);
    two.setBoard(tarvel_test::kCheckered7);
    two.move(3, 1, 3, 3);
    const std::string moved = two.board();
    // In a two-player game, undo does nothing: the board and the 10 points for the taken ball
    // stay.
    two.undo();
    EXPECT_EQ(two.board(), moved);
    EXPECT_EQ(two.game.score1, 10);
}

struct EndCase {
    const char* what;
    int players;
    int movesBeforeEnd; // moves made on the position below, alternating players
    rules::Score bonus1;
    rules::Score bonus2;
};

// The first move takes the 2 and leaves "..13..."; the second takes the 3 and leaves one ball.
// Each move earns 10, so the scores add up to 20. In the two-player case player 2 made the second
// move, so bonus2 is 10.
TEST(EndOfGame, BonusGoesToTheLastMoverWhenOneBallIsLeft) {
    // Row 0 holds three balls that can be taken one move at a time: 1 2 . 3 . leaves one ball.
    const char* board = "12.3..."
                        "......."
                        "......."
                        "......."
                        "......."
                        "......."
                        ".......";
    const EndCase cases[] = {
        {"one player, one ball left", 1, 2, 20, 0},
        {"two players, player 2 moved last", 2, 2, 0, 10},
    };
    for (const EndCase& c : cases) {
        GameFixture f;
        f.newGame(1, engine::kRemover, c.players);
        f.setBoard(board);
        f.move(0, 0, 0, 2);
        f.settle();
        f.move(0, 2, 0, 4);
        f.settle();
        SCOPED_TRACE(c.what);
        EXPECT_NE(f.game.mode, engine::cmStepSelect);
        EXPECT_EQ(f.game.bonus1, c.bonus1);
        EXPECT_EQ(f.game.bonus2, c.bonus2);
        EXPECT_EQ(f.game.score1 + f.game.score2, 20);
    }
}

// Setting a board with no movable ball ends the game at once. A lone ball gives the last mover
// their score as a bonus. With two players, player 2 to move means player 1 moved last, which
// gives 400. Two balls, or a full board with no move, give no bonus.
TEST(EndOfGame, EndsWithModeAndBonusRules) {
    struct Case {
        const char* what;
        const char* board;
        int players;
        int playerToMove;
        rules::Score bonus1;
        rules::Score bonus2;
    };
    const Case cases[] = {
        {"one player, one ball", "1................................................", 1, 1, 400, 0},
        {"one player, two balls", "1.....1..........................................", 1, 1, 0, 0},
        {"two players, player 1 moved last", "..................................1..............", 2, 2, 400,
         0},
        {"two players, player 2 moved last", "..................................1..............", 2, 1, 0,
         55},
        {"a deal with no move at all", "111111111111111111111111.111111111111111111111111", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.newGame(1, engine::kRemover, c.players);
        f.game.score1 = 400;
        f.game.score2 = 55;
        f.game.turn = c.playerToMove;
        f.setBoard(c.board); // marks the movable balls: none
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.game.mode, engine::cmGameOver);
        EXPECT_EQ(f.game.bonus1, c.bonus1);
        EXPECT_EQ(f.game.bonus2, c.bonus2);
        EXPECT_EQ(f.game.score1, 400); // the bonus is only shown
    }
}

} // namespace
