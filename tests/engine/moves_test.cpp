// SPDX-License-Identifier: GPL-3.0-or-later
// Making a move in each variant: what it takes, what it scores, the journal it leaves and the turn.
#include "game_fixture.hpp"

#include "movie/engine/score_display.hpp"
#include "movie/names.hpp"

namespace {

using tarvel_test::GameFixture;
using tarvel_test::rows;

// One Remover move: the board before (rows run together), the cells to select and to step to, the
// board expected after, the points it scores, the chain value left after it, and the journal's two
// texts of balls hidden and shown.
struct MoveCase {
    const char* what;
    const char* board;
    const char* from;
    const char* to;
    const char* after;
    rules::Score points;
    rules::Score chainAfter;
    const char* hidden; // the journal's text of the balls taken, in request order
    const char* shown;
};

// The chain left after a move is three times the points of the last ball taken. One ball scores 10
// and leaves 30; a run of three scores 10 + 30 + 90 = 130 and leaves 90 x 3 = 270.
TEST(Step, RemoverMovesTakeTheRunAndScoreTripling) {
    const MoveCase cases[] = {
        {"one ball to the right: the mover is hidden first", tarvel_test::kCheckered7, "b0301", "b0303",
         "1212121"
         "2121212"
         "1212121"
         "2..1212"
         "1212121"
         "2121212"
         "1212121",
         10, 30, "202210232", "10241"},
        {"one ball upwards: the ball taken lies above the mover and is hidden first",
         tarvel_test::kCheckered7, "b0503", "b0303",
         "1212121"
         "2121212"
         "1212121"
         "2121212"
         "121.121"
         "212.212"
         "1212121",
         10, 30, "203120381", "10241"},
        {"three balls: 10 + 30 + 90",
         "3333333"
         "3333333"
         "3333333"
         "1222.33"
         "3333333"
         "3333333"
         "3333333",
         "b0300", "b0304",
         "3333333"
         "3333333"
         "3333333"
         "....133"
         "3333333"
         "3333333"
         "3333333",
         130, 270, "40211022202320242", "10251"},
    };
    // Each case gets a fresh fixture, so no case sees the board, score, journal or sounds of the
    // one before.
    for (const MoveCase& c : cases) {
        GameFixture f;
        f.newGame(1, engine::kRemover, 1);
        f.setBoard(c.board);
        f.select(c.from);
        f.step(c.to);
        // The trace is set after the move, so it labels only the expectations below.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.board(), rows(c.after, 7));
        EXPECT_EQ(f.game.score1, c.points);
        EXPECT_EQ(f.game.board.chain, c.chainAfter);
        EXPECT_EQ(f.game.journal.taken, c.hidden);
        EXPECT_EQ(f.game.journal.put, c.shown);
        EXPECT_EQ(f.game.journal.points, c.points);
        // One for each entry of the hidden text, the mover's included.
        const int taken = static_cast<int>(engine::Journal::entries(c.hidden).size());
        // The animation count is 11 plus one for each hidden entry. A one-ball case expects one
        // more than a case with one entry fewer, and so on up the run.
        EXPECT_EQ(f.game.animations, 10 + taken + 1);
        EXPECT_EQ(f.game.mode, engine::cmLightSet);
        // The landing cell is the first entry of the shown text.
        EXPECT_EQ(f.game.board.lastLanding, engine::Journal::entries(c.shown).front().index);
        // A hidden cell that is also where the mover landed asks for a still picture ("s"). Every
        // other hidden cell asks for a hide ("h").
        for (const engine::JournalEntry& e : engine::Journal::entries(c.hidden)) {
            EXPECT_EQ(f.game.cells[e.index].requestedLabel().substr(0, 1),
                      e.index == f.game.board.lastLanding ? "s" : "h");
        }
        // SC2 stays visible after a move.
        EXPECT_TRUE(f.clip("SC2")->visible()); // the BACK control is offered
        // A move starts exactly one sound.
        EXPECT_EQ(f.soundNames(), std::vector<std::string>{movie::names::MoveSound});
    }
}

// The counter has seven places, d0 to d6, right-aligned. Frame 11 is a blank and digit d shows on
// frame d + 1. The score 130 therefore reads blank x4, then 2, 4, 1.
TEST(Step, TheCounterShowsTheScoreOfTheMover) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard("3333333"
               "3333333"
               "3333333"
               "1222.33"
               "3333333"
               "3333333"
               "3333333");
    f.move(3, 0, 3, 4);
    player::Clip* counter = f.clip("SC1.SC");
    ASSERT_NE(counter, nullptr);
    const int expected[] = {11, 11, 11, 11, 2, 4, 1}; // blanks, then 1 3 0
    for (int place = 0; place < 7; ++place)
        EXPECT_EQ(counter->childClip("d" + std::to_string(place))->currentFrame(), expected[place]) << place;
}

// Each of these requests leaves the board, the sound list and the mode as they were. The step with
// nothing selected and the bad targets are all dropped without a sound.
TEST(Step, RequestsThatDoNotApplyAreRefusedSilently) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    const std::string before = f.board();
    f.step("b0303"); // nothing selected
    f.select("b0301");
    for (const char* name : {"b0302", "b0300", "b0101", "b0313", "", "b03"})
        f.step(name); // occupied, or not a landing target, or no cell
    EXPECT_EQ(f.board(), before);
    EXPECT_TRUE(f.soundNames().empty());
    // The mode stays in selection because nothing was applied.
    EXPECT_EQ(f.game.mode, engine::cmStepSelect);

    // With sound off, a valid step still changes the board but starts no sound.
    f.game.sound = false;
    f.step("b0303");
    EXPECT_NE(f.board(), before);
    EXPECT_TRUE(f.soundNames().empty());
}

// A ball is selected and the step is valid, yet it is dropped while the mode is cmLightSet.
TEST(Step, StepRequestsWaitForTheSelectionMode) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.select("b0301");
    f.game.mode = engine::cmLightSet;
    const std::string before = f.board();
    f.step("b0303");
    EXPECT_EQ(f.board(), before);
}

// A row of 2s that the ball on its left can jump one at a time.
const char* const kHopRow = "12.3333"
                            "3333333"
                            "3333333"
                            "12.2.2."
                            "3333333"
                            "3333333"
                            "3333333";

// On the fourth row of kHopRow, the 1 at column 0 jumps the 2s at columns 1, 3 and 5 in three
// moves. Because the same ball moves each time, the points go 10, 30, 90 and the chain ends at
// 270. settle() between moves brings the mode back to selection so the next select is accepted.
TEST(Step, CheckersChainGrowsWhileTheSameBallMoves) {
    GameFixture f;
    f.newGame(1, engine::kCheckers, 1);
    f.setBoard(kHopRow);
    f.move(3, 0, 3, 2);
    f.settle();
    f.move(3, 2, 3, 4);
    f.settle();
    f.move(3, 4, 3, 6);
    EXPECT_EQ(f.game.score1, 10 + 30 + 90);
    EXPECT_EQ(f.game.journal.points, 90);
    EXPECT_EQ(f.game.board.chain, 270);
}

// The second move jumps the top row's 1 instead. The chain starts again at 10 for that move, and
// again for the third, whose ball was no longer the last to land. That gives 10 + 10 + 10 = 30.
TEST(Step, CheckersChainStartsAgainWhenAnotherBallMoves) {
    GameFixture f;
    f.newGame(1, engine::kCheckers, 1);
    f.setBoard(kHopRow);
    f.move(3, 0, 3, 2);
    f.settle();
    f.move(0, 0, 0, 2);
    f.settle();
    f.move(3, 2, 3, 4);
    EXPECT_EQ(f.game.score1, 30);
    EXPECT_EQ(f.game.journal.points, 10);
}

// The chain follows the ball, not the player. Player 1 scores 10, player 2 moving that same ball
// scores 30, and player 1 again scores 90, for 100 against 30. On player 2's counter, the tens
// place d5 shows 3 on frame 4.
TEST(Step, CheckersChainPassesBetweenTwoPlayers) {
    GameFixture f;
    f.newGame(1, engine::kCheckers, 2);
    f.setBoard(kHopRow);
    f.move(3, 0, 3, 2); // player 1
    EXPECT_EQ(f.game.turn, 2);
    f.settle();
    f.move(3, 2, 3, 4); // player 2 moves the ball player 1 landed
    EXPECT_EQ(f.game.turn, 1);
    f.settle();
    f.move(3, 4, 3, 6); // and player 1 again
    EXPECT_EQ(f.game.score1, 10 + 90);
    EXPECT_EQ(f.game.score2, 30);
    player::Clip* counter2 = f.clip("SC2.SC");
    ASSERT_NE(counter2, nullptr);
    EXPECT_EQ(counter2->childClip("d5")->currentFrame(), 4); // "30"
}

// In a two-player Remover game the turn passes after each move. The markers n1 and n2 swap between
// their "s" and "h" labels, and each move's 10 points go to the player who made it.
TEST(Step, TwoPlayersTakeTurnsAndTheMarkersFollow) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 2);
    f.setBoard(kHopRow);
    player::Clip* marker1 = f.clip("n1");
    player::Clip* marker2 = f.clip("n2");
    const int show = marker1->frameOfLabel("s");
    const int hide = marker1->frameOfLabel("h");
    f.move(3, 0, 3, 2);
    EXPECT_EQ(f.game.turn, 2);
    EXPECT_EQ(f.game.score1, 10);
    EXPECT_EQ(marker1->currentFrame(), hide);
    EXPECT_EQ(marker2->currentFrame(), show);
    EXPECT_TRUE(f.clip("SC2")->visible());
    f.settle();
    f.move(0, 0, 0, 2);
    EXPECT_EQ(f.game.turn, 1);
    EXPECT_EQ(f.game.score2, 10);
    EXPECT_EQ(marker1->currentFrame(), show);
    EXPECT_EQ(marker2->currentFrame(), hide);
}

// Counts the cells whose colour is above 0, that is, the balls on the board.
int ballCount(const engine::Game& game) {
    int n = 0;
    for (const engine::CellView& cell : game.cells)
        n += cell.colour() > 0;
    return n;
}

// kCheckered7 holds 48 balls. The move takes one and a new ball is added, so 48 remain. The new
// ball takes the supply colour at the old cursor and the cursor moves on by one.
TEST(Step, ColorLifeSingleBallMoveBringsTheNextColourOnAnEmptyCell) {
    GameFixture f;
    f.newGame(1, engine::kColorLife, 1);
    f.setBoard(tarvel_test::kCheckered7);
    const int cursor = f.game.supply.cursor;
    const int nextColour = f.game.supply.colours[cursor];
    const std::string before = f.board();
    f.move(3, 1, 3, 3);
    EXPECT_EQ(f.game.animations, 14);
    EXPECT_EQ(f.game.supply.cursor, cursor + 1);
    const auto shown = engine::Journal::entries(f.game.journal.put);
    ASSERT_EQ(shown.size(), 2u);
    const engine::JournalEntry newBall = shown[1];
    EXPECT_EQ(newBall.colour, nextColour);
    EXPECT_EQ(f.game.journal.newBallCell, newBall.index);
    // The text form ends each row of seven with a line end, so cell i sits at i + i / 7 in the
    // text; cell 22, for example, is at 25. The new ball must land on a cell that was empty
    // before, or on cell 22 or 23, which the move emptied.
    EXPECT_TRUE(before[newBall.index + newBall.index / 7] == '.' || newBall.index == 22 ||
                newBall.index == 23);
    // The new ball is shown still in its colour, for example "s2" for colour 2.
    EXPECT_EQ(f.game.cells[newBall.index].colour(), nextColour);
    EXPECT_EQ(f.game.cells[newBall.index].requestedLabel(), "s" + std::to_string(nextColour));
    EXPECT_EQ(ballCount(f.game), 48);
}

// Here the 1 jumps two 2s at once. No new ball comes: the supply cursor stays put and the shown
// text holds only the landing. The animation count is the same as for a one-ball move.
TEST(Step, ColorLifeMoveOfTwoBallsBringsNoNewBall) {
    GameFixture f;
    f.newGame(1, engine::kColorLife, 1);
    f.setBoard("3333333"
               "3333333"
               "3333333"
               "122.333"
               "3333333"
               "3333333"
               "3333333");
    const int cursor = f.game.supply.cursor;
    f.move(3, 0, 3, 3);
    EXPECT_EQ(f.game.supply.cursor, cursor);
    EXPECT_EQ(engine::Journal::entries(f.game.journal.put).size(), 1u);
    EXPECT_EQ(f.game.animations, 14);
}

TEST(Step, ColorLifeNewBallNeverLandsOnABall) {
    // The journal remembers a cell for a move that repeats the one taken back, but a ball stands there.
    GameFixture f;
    f.newGame(1, engine::kColorLife, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.game.journal.undoneTaken = "202210232"; // the hidden-ball text of b0301 over b0302
    f.game.journal.newBallCell = 0;           // occupied
    // The journal's cell 0 already holds a 1, so the new ball must be put elsewhere and cell 0
    // keeps its colour.
    f.move(3, 1, 3, 3);
    const auto shown = engine::Journal::entries(f.game.journal.put);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].index, 0);
    EXPECT_EQ(f.game.cells[0].colour(), 1);
    EXPECT_EQ(ballCount(f.game), 48);
}

// On the 11x11 board the 1 at row 5, column 0 jumps nine 2s to column 10. The mover and nine taken
// balls make ten hidden entries, from cell 5 x 11 = 55 (colour 1) to cell 64 (colour 2). The
// points are 10 x (1 + 3 + ... + 3^8) = 10 x (3^9 - 1) / 2 = 98410. The animations come to 11 + 10
// = 21.
TEST(Step, RunOfNineIsJournalledWhole) {
    GameFixture f;
    f.newGame(3, engine::kRemover, 1);
    std::string board;
    for (int r = 0; r < 11; ++r)
        board += r == 5 ? "1222222222." : "44444444444";
    f.setBoard(board);
    f.move(5, 0, 5, 10);
    const auto hidden = engine::Journal::entries(f.game.journal.taken);
    ASSERT_EQ(hidden.size(), 10u);
    EXPECT_EQ(f.game.journal.taken.substr(0, 2), "10");
    EXPECT_EQ(hidden.front(), (engine::JournalEntry{55, 1}));
    EXPECT_EQ(hidden.back(), (engine::JournalEntry{64, 2}));
    EXPECT_EQ(f.game.score1, 10 * (19683 - 1) / 2); // 10 + 30 + ... + 10 x 3^8
    EXPECT_EQ(f.game.animations, 21);
}

// The expected places per frame in these cases are 7 for frame 1, 8 for frame 2, 11 for frame 5
// and 13 for frame 7. Leading zeros are dropped, and "12x" shows 0. Past 13 digits the compact
// frame shows three decimals of the first digit, cut rather than rounded (2.3915... becomes
// 2.391), then the power of ten. Fourteen digits give 13, and 4 + 53 = 57 digits give 56.
TEST(ShowScore, EveryNumberShowsWholeOnAsManyPlacesAsItNeedsOrInShort) {
    namespace n = movie::names;
    struct Case {
        std::string digits;
        int frame;
        const char* shown; // one character per place of that frame, '_' blank
    };
    const Case cases[] = {
        {"0", 1, "______0"},
        {"1234", 1, "___1234"},
        {"0001234", 1, "___1234"},
        {"9999999", 1, "9999999"},
        {"10000000", 2, "10000000"},
        {"23915150", 2, "23915150"},
        {"12345678901", 5, "12345678901"},
        {"9999999999999", 7, "9999999999999"},
        {"23915150123456", n::CounterCompactFrame,
         "2.391"
         "13_"},
        {"2954" + std::string(53, '7'), n::CounterCompactFrame,
         "2.954"
         "56_"},
        {"12x", 1, "______0"},
    };
    GameFixture f;
    player::Clip* counter = f.clip("SC1.SC");
    ASSERT_NE(counter, nullptr);
    for (const Case& c : cases) {
        engine::ShowScore(counter, c.digits);
        EXPECT_EQ(counter->currentFrame(), c.frame) << c.digits;
        std::string shown;
        // Each place's frame is read back as a character: blank as '_', point as '.', and any
        // other frame f as the digit f - 1.
        for (int place = 0; place < n::placesOfCounterFrame(counter->currentFrame()); ++place) {
            const int frame = counter->childClip(n::digitPlace(place))->currentFrame();
            shown += frame == n::BlankDigitFrame   ? '_'
                     : frame == n::PointDigitFrame ? '.'
                                                   : static_cast<char>('0' + frame - 1);
        }
        EXPECT_EQ(shown, c.shown) << c.digits;
    }
    // A score is written out whole, however large.
    engine::ShowScore(counter, rules::Score(23915150));
    EXPECT_EQ(counter->currentFrame(), 2);
    engine::ShowScore(counter, rules::Score("1000000000000000"));
    EXPECT_EQ(counter->currentFrame(), n::CounterCompactFrame);
}

// A counter newly made from the library shows frame 1, the digit 0, on all seven places. In a
// one-player game SC2 sits at frame 1 with no SC child, so the last call gets a null clip. The
// test passes only if ShowScore returns without using it.
TEST(ShowScore, AFreshCounterShowsZerosAndAPanelWithoutCounterIgnoresIt) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    auto fresh = f.movie.stage().makeFromLibrary(movie::names::ScoreCounter);
    f.root.attach(fresh, "fresh", 500);
    for (int place = 0; place < 7; ++place)
        EXPECT_EQ(fresh->childClip("d" + std::to_string(place))->currentFrame(), 1);
    ASSERT_EQ(f.clip("SC2")->currentFrame(), 1);
    EXPECT_EQ(f.clip("SC2.SC"), nullptr);
    engine::ShowScore(f.clip("SC2.SC"), 50);
}

} // namespace
