// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard on the whole movie: each key against the click it stands for, on the
// screens and in the modes where the guards differ; the cursor ring; Escape after a selection; the
// splash giving way to a key or a click; and a whole game played with keys alone.
#include "movie_fixture.hpp"

#include "movie/flow/key_route.hpp"
#include "rules/board_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace play_test {
namespace {

namespace keys = player::keys;
using player::Point;

// What a key or a click may change, all of it.
struct Snapshot {
    // Screen name as the fixture reports it; the tests expect it empty once every overlay has
    // closed.
    std::string screen;
    int mode;
    std::string board;
    // Label each cell's clip was asked to show, in cell order, so a key that only changes a
    // picture still shows up in the comparison.
    std::vector<std::string> labels;
    rules::Score score1, score2;
    // From selectedRow and selectedColumn, which stay at -1 while no ball is chosen.
    int splR, splC, turn;
    // Taken and put joined by "/", so one string compares both halves of the journal.
    std::string journal;
    bool showMoves, symbols;
    // The defaulted comparison checks every field, the labels element by element, so two snapshots
    // are equal only when nothing a key or click may change differs.
    bool operator==(const Snapshot&) const = default;
};

// Braced in declaration order; labels start empty and are filled by the loop below, so the order
// of the initialisers must follow the fields.
Snapshot snapshot(MovieFixture& m) {
    Snapshot s{m.screen(),
               m.game().mode,
               rules::boardText(m.game().board),
               {},
               m.game().score1,
               m.game().score2,
               m.game().selectedRow,
               m.game().selectedColumn,
               m.game().turn,
               m.game().journal.taken + "/" + m.game().journal.put,
               m.state().vShowMoves,
               m.state().vSymbols};
    for (const engine::CellView& cell : m.game().cells)
        s.labels.push_back(cell.requestedLabel());
    return s;
}

// Text for failure messages only: the per-cell labels are left out, the board text stands for
// them.
std::string describe(const Snapshot& s) {
    std::ostringstream out;
    out << "screen '" << s.screen << "' mode " << s.mode << " scores " << s.score1 << "/" << s.score2
        << " selected " << s.splR << "," << s.splC << " turn " << s.turn << " journal " << s.journal
        << " options " << s.showMoves << s.symbols << "\n"
        << s.board;
    return out.str();
}

// Scans cells in index order through a pointer to a CellView flag and returns the first that has
// it, or -1 when none does. Callers split the index by 7, so they hold only on a seven-column
// board.
int firstCell(MovieFixture& m, bool engine::CellView::*mark) {
    for (int i = 0; i < m.game().cellCount(); ++i)
        if (m.game().cells[static_cast<std::size_t>(i)].*mark) return i;
    return -1;
}

// --- the situations a key meets ---
void inPlay(MovieFixture& m) {
    m.finishSplash();
    m.playAnyMove();
    m.settle();
}
// Unlike inPlay, no settle follows the second move, so the mode is still cmLightSet when the key
// arrives.
void settling(MovieFixture& m) {
    inPlay(m);
    m.playAnyMove(); // the board is left settling
    ASSERT_EQ(m.game().mode, engine::cmLightSet);
}
// Clicks the first movable ball, which marks its landing cells for the cases that press Enter on
// one.
void selected(MovieFixture& m) {
    inPlay(m);
    const int ball = firstCell(m, &engine::CellView::movable);
    m.click(m.cellCentre(ball / 7, ball % 7));
    ASSERT_GE(m.game().selectedRow, 0);
}
void helpOpen(MovieFixture& m) {
    inPlay(m);
    m.click(at::help);
    ASSERT_EQ(m.screen(), "HLP");
}
void topOpen(MovieFixture& m) {
    inPlay(m);
    m.click(at::top);
    ASSERT_EQ(m.screen(), "TOP");
}
// playersNext turns the game to two players; the case list expects Backspace to change nothing in
// that game.
void twoPlayers(MovieFixture& m) {
    m.finishSplash();
    m.click(at::playersNext);
    m.settle();
    m.playAnyMove();
    m.settle();
    ASSERT_EQ(m.game().players, 2);
}
// One jump left on the board; making it ends the game.
void gameOver(MovieFixture& m, bool twoPlayerGame) {
    m.finishSplash();
    if (twoPlayerGame) {
        m.click(at::playersNext);
        m.settle();
    }
    ASSERT_TRUE(m.playTheLastMove());
}

// Each case's setup runs on two separate fixtures, one driven by the key and one by the click.
struct Case {
    const char* what;
    std::function<void(MovieFixture&)> setup;
    int key;
    // The click the key stands for; none: the key must change nothing.
    std::function<void(MovieFixture&)> click;
    // Only on the key's side: brings the cursor where the key acts.
    std::function<void(MovieFixture&)> aim = nullptr;
};

// Captures the point by value, so the lambda outlives the caller's copy.
auto clickAt(Point p) {
    return [p](MovieFixture& m) { m.click(p); };
}
// Moves the cursor on the key's fixture only; an assertion failing inside the lambda ends just the
// lambda.
auto aimAt(bool engine::CellView::*mark) {
    return [mark](MovieFixture& m) {
        const int cell = firstCell(m, mark);
        ASSERT_GE(cell, 0);
        m.cursorTo(cell / 7, cell % 7);
    };
}
auto clickFirst(bool engine::CellView::*mark) {
    return [mark](MovieFixture& m) {
        const int cell = firstCell(m, mark);
        ASSERT_GE(cell, 0);
        m.click(m.cellCentre(cell / 7, cell % 7));
    };
}

// A key passes when, from the same setup, it leaves the same snapshot as its click; with no click
// it must also leave the snapshot it started from.
TEST(Keys, EachKeyDoesWhatItsClickDoes) {
    const auto gameOverOne = [](MovieFixture& m) { gameOver(m, false); };
    const auto gameOverTwo = [](MovieFixture& m) { gameOver(m, true); };
    // The help screen's toggles, on its last page (the first page's left arrow goes round to it), in the
    // screen's coordinates.
    const auto onLastPage = [](double x, double y) {
        // Two clicks: the help screen's left arrow, then a point given in the overlay's own
        // coordinates.
        return [x, y](MovieFixture& m) {
            m.click(at::helpPrev);
            m.click(m.onOverlay(x, y));
        };
    };
    const auto movesToggle = onLastPage(22, 255), symbolsToggle = onLastPage(22, 277);
    // The key fixture sees only pressKey (after aim); the click fixture sees only the click, so
    // neither half can lean on the other's input.
    const Case cases[] = {
        {"F1 opens help", inPlay, keys::F1, clickAt(at::help)},
        {"F1 while the board settles", settling, keys::F1, clickAt(at::help)},
        {"F1 under the top ten", topOpen, keys::F1, clickAt(at::help)},
        {"F2 restarts", inPlay, keys::F2, clickAt(at::restart)},
        {"F2 under help", helpOpen, keys::F2, clickAt(at::restart)},
        {"Escape closes help", helpOpen, keys::Escape, clickAt(at::helpClose)},
        {"Escape closes the top ten", topOpen, keys::Escape, clickAt(at::topClose)},
        {"Escape closes game over, one player", gameOverOne, keys::Escape, clickAt(at::gameOverClose)},
        {"Escape closes game over, two players", gameOverTwo, keys::Escape, clickAt(at::gameOverClose)},
        {"Backspace is BACK", inPlay, keys::Backspace, clickAt(at::back)},
        {"Ctrl+Z is BACK", inPlay, keys::Control | 'Z', clickAt(at::back)},
        {"Backspace while the board settles", settling, keys::Backspace, clickAt(at::back)},
        {"Backspace with two players, no BACK", twoPlayers, keys::Backspace, nullptr},
        {"Backspace after the game ended", gameOverOne, keys::Backspace, clickAt(at::back)},
        {"Backspace under help", helpOpen, keys::Backspace, nullptr},
        {"Enter chooses a movable ball", inPlay, keys::Enter, clickFirst(&engine::CellView::movable),
         aimAt(&engine::CellView::movable)},
        {"Space chooses a movable ball", inPlay, ' ', clickFirst(&engine::CellView::movable),
         aimAt(&engine::CellView::movable)},
        {"Enter on a landing cell jumps", selected, keys::Enter, clickFirst(&engine::CellView::landing),
         aimAt(&engine::CellView::landing)},
        {"Enter on another movable ball", selected, keys::Enter, clickFirst(&engine::CellView::movable),
         aimAt(&engine::CellView::movable)},
        {"Enter while the board settles", settling, keys::Enter, clickFirst(&engine::CellView::movable),
         aimAt(&engine::CellView::movable)},
        {"Enter under help", helpOpen, keys::Enter, clickFirst(&engine::CellView::movable),
         aimAt(&engine::CellView::movable)},
        {"M switches the move rings", helpOpen, 'M', movesToggle},
        {"C switches the colour symbols", helpOpen, 'C', symbolsToggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovieFixture byKey, byClick;
        c.setup(byKey);
        c.setup(byClick);
        // The cursor is not part of the snapshot, so moving it on the key's side alone leaves the
        // two fixtures comparable.
        if (c.aim) c.aim(byKey);
        // Taken from the click fixture before its click; for cases with no click this is the state
        // the key must leave untouched.
        const Snapshot before = snapshot(byClick);
        byKey.pressKey(c.key);
        if (c.click) c.click(byClick);
        // Both fixtures get the same two frames, so anything the key or click starts on a later
        // frame is in both snapshots.
        for (MovieFixture* m : {&byKey, &byClick})
            m->tick(2);
        const Snapshot key = snapshot(byKey), click = snapshot(byClick);
        EXPECT_TRUE(key == click) << "key:\n" << describe(key) << "\nclick:\n" << describe(click);
        if (!c.click) {
            EXPECT_TRUE(key == before) << describe(before);
        }
    }
}

// 'M' and 'C' each turn an option on and send one host command coded "12"; two presses give
// exactly two, and a third 'M' turns the move rings off again.
TEST(Keys, OptionKeysAreToldToTheHostAndWorkOnTheBoard) {
    MovieFixture movie;
    inPlay(movie);
    movie.pressKey('M');
    movie.pressKey('C');
    EXPECT_TRUE(movie.state().vShowMoves);
    EXPECT_TRUE(movie.state().vSymbols);
    int told = 0;
    for (const std::string& code : movie.commandCodes())
        told += code == "12";
    EXPECT_EQ(told, 2);
    movie.pressKey('M');
    EXPECT_FALSE(movie.state().vShowMoves);
}

// On the name-entry screen the letter goes into the name both when typed and when pressed; F2 and
// Backspace neither restart nor undo, and the screen stays "EN".
TEST(Keys, NameEntryKeepsItsKeysAndLetters) {
    MovieFixture movie;
    gameOver(movie, false);
    movie.pressKey(keys::Escape); // game over closes; a score of 10 qualifies for an empty table
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.type("M");
    movie.pressKey('M');
    movie.pressKey(keys::F2);
    movie.pressKey(keys::Backspace);
    EXPECT_FALSE(movie.state().vShowMoves) << "a letter typed into the name is no option key";
    EXPECT_EQ(movie.screen(), "EN");
    movie.pressKey(keys::Escape);
    EXPECT_EQ(movie.screen(), "") << "Escape is the name entry's CANCEL";
}

// The cursor starts at row 3, column 3 and the first key only shows it. Then from column 3 three
// Lefts reach 0, the fourth is held at the edge, and Up takes row 3 to 2.
TEST(Keys, CursorAppearsAtTheFirstKeyMovesWithArrowsAndHidesForTheMouse) {
    MovieFixture movie;
    movie.finishSplash();
    EXPECT_EQ(movie.cursor(), nullptr);
    movie.pressKey(keys::Left);
    ASSERT_NE(movie.cursor(), nullptr) << "the first key shows the cursor";
    EXPECT_EQ(movie.state().vKeyR, 3);
    EXPECT_EQ(movie.state().vKeyC, 3) << "in the middle, not yet moved";
    for (int key : {keys::Left, keys::Left, keys::Left, keys::Left, keys::Up})
        movie.pressKey(key);
    EXPECT_EQ(movie.state().vKeyC, 0) << "stops at the edge";
    EXPECT_EQ(movie.state().vKeyR, 2);
    const Point cell = movie.cellCentre(2, 0);
    // The ring's own origin is where it is placed, so its stage position must match the centre of
    // cell (2, 0).
    const Point ring = movie.cursor()->localToStage({0, 0});
    EXPECT_NEAR(ring.x, cell.x, 0.01);
    EXPECT_NEAR(ring.y, cell.y, 0.01);

    movie.stage().mouseMove({450, 300}); // over the panel: the keyboard keeps it
    EXPECT_NE(movie.cursor(), nullptr);
    // A mouse over a board cell hides the ring, unlike a mouse over the panel.
    movie.stage().mouseMove(movie.cellCentre(5, 5));
    EXPECT_EQ(movie.cursor(), nullptr);
    // As with the first key, the key that brings the ring back does not move it: the row stays 2.
    movie.pressKey(keys::Down);
    ASSERT_NE(movie.cursor(), nullptr);
    EXPECT_EQ(movie.state().vKeyR, 2) << "it comes back where it was";

    movie.click(at::levelNext); // the 9x9 board: the ring goes with the old board
    movie.settle();
    EXPECT_EQ(movie.cursor(), nullptr);
    movie.pressKey(keys::Right);
    EXPECT_NE(movie.cursor(), nullptr);
}

TEST(Keys, EscapeAfterASelectionPutsTheBallAndItsTargetsBack) {
    MovieFixture movie;
    movie.finishSplash();
    const int ball = firstCell(movie, &engine::CellView::movable);
    movie.cursorTo(ball / 7, ball % 7);
    // The state before anything is chosen; after Escape everything must be back to it, cell labels
    // included.
    const Snapshot waiting = snapshot(movie);
    movie.pressKey(keys::Enter);
    ASSERT_TRUE(movie.game().cells[static_cast<std::size_t>(ball)].selected);
    const int target = firstCell(movie, &engine::CellView::landing);
    ASSERT_GE(target, 0);
    // Lets the selected ball's pulse run a few frames before it is dropped, so Escape must also
    // stop a playing clip.
    movie.tick(5);
    movie.pressKey(keys::Escape);
    const engine::CellView& chosen = movie.game().cells[static_cast<std::size_t>(ball)];
    EXPECT_FALSE(chosen.selected);
    EXPECT_EQ(chosen.requestedLabel(), "l" + std::to_string(chosen.colour())) << "its movable still picture";
    player::Clip* clip = chosen.clip.lock().get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentFrame(), clip->frameOfLabel(chosen.requestedLabel()));
    EXPECT_FALSE(clip->playing());
    // The landing cell's mark is cleared to the plain "b" label.
    EXPECT_EQ(movie.game().cells[static_cast<std::size_t>(target)].requestedLabel(), "b");
    EXPECT_TRUE(snapshot(movie) == waiting) << describe(snapshot(movie));
    // A second Escape with no selection must leave the same snapshot.
    movie.pressKey(keys::Escape); // nothing chosen: nothing to drop
    EXPECT_TRUE(snapshot(movie) == waiting);
    movie.pressKey(keys::Enter);
    EXPECT_TRUE(movie.game().cells[static_cast<std::size_t>(ball)].selected)
        << "the ball can be chosen again";
}

// The state a splash leaves the game in: tables, board, mode and the commands sent.
struct AfterSplash {
    std::string names, board;
    int mode;
    std::vector<std::string> commands;
    bool operator==(const AfterSplash&) const = default;
};

// Settles before reading, so a splash skipped early is compared only once it has had the frames to
// finish.
AfterSplash afterSplash(MovieFixture& m) {
    m.settle();
    std::string names;
    m.state().vNames.StrMake(names);
    std::vector<std::string> commands;
    for (const MovieFixture::Command& command : m.windowCommands())
        commands.push_back(command.code);
    return {names, rules::boardText(m.game().board), m.game().mode, commands};
}

TEST(Keys, AClickOrAnyKeyLetsTheSplashGiveWay) {
    // A name memory and a table holding one entry for Zoe; after the splash the movie has sent
    // only the "10" command.
    const SaveFile saved{"Zoe|Anonymous|", tablesText(0, {{"Zoe", "500"}})};
    MovieFixture full(saved);
    full.finishSplash();
    const AfterSplash expected = afterSplash(full);
    ASSERT_EQ(expected.commands, std::vector<std::string>{"10"});

    const std::pair<const char*, std::function<void(MovieFixture&)>> skips[] = {
        {"click",
         [](MovieFixture& m) {
             m.click({100, 100});
         }},
        {"click over a ball", [](MovieFixture& m) { m.click(m.cellCentre(1, 1)); }},
        {"key", [](MovieFixture& m) { m.pressKey(keys::Enter); }},
        {"letter", [](MovieFixture& m) { m.pressKey('M'); }},
    };
    // Each way of skipping is tried at frames 0, 1 and 60 of the splash.
    for (const auto& [how, skip] : skips)
        for (int frame : {0, 1, 60}) {
            SCOPED_TRACE(std::string(how) + " after " + std::to_string(frame) + " frames");
            MovieFixture movie(saved);
            movie.tick(frame);
            skip(movie);
            EXPECT_EQ(movie.screen(), "");
            movie.pressKey(keys::Escape); // a second key finds the board, asks nothing more
            movie.click({100, 100});
            EXPECT_TRUE(afterSplash(movie) == expected) << afterSplash(movie).board;
            // The score counts only the skipping click; the later click at (100, 100) is also
            // checked to make no move.
            EXPECT_EQ(movie.game().score1, 0) << "the skipping click made no move";
            EXPECT_FALSE(movie.state().vShowMoves) << "the skipping key switched nothing";
            EXPECT_EQ(movie.state().vScore.N[0], "Zoe");
        }
}

// With the host never answering the load, the two Enters, the 200 frames and the click still leave
// just the one "10" command.
TEST(Keys, WithoutTheHostsAnswerTheSplashAsksOnlyOnce) {
    MovieFixture movie;
    movie.hostAnswersLoad = false;
    movie.tick(20);
    movie.pressKey(keys::Enter);
    movie.pressKey(keys::Enter);
    movie.tick(200);
    movie.click({10, 10});
    ASSERT_EQ(movie.windowCommands().size(), 1u);
    EXPECT_EQ(movie.windowCommands()[0].code, "10");
}

// Steers the cursor to the first movable ball and its first landing cell and presses Enter on each.
bool moveByKeys(MovieFixture& m) {
    const int ball = firstCell(m, &engine::CellView::movable);
    if (ball < 0) return false;
    m.cursorTo(ball / 7, ball % 7);
    m.pressKey(keys::Enter);
    const int target = firstCell(m, &engine::CellView::landing);
    if (target < 0) return false;
    m.cursorTo(target / 7, target % 7);
    // Picks Enter or Space by whether the tick count is odd, so a game uses both keys.
    m.pressKey(m.stage().ticks() % 2 ? keys::Enter : ' ');
    m.settle();
    return true;
}

TEST(Keys, AWholeGameWithKeysAlone) {
    MovieFixture movie;
    // The key that skips the splash must not make a move.
    movie.pressKey(keys::Enter); // the splash gives way
    movie.settle();
    ASSERT_EQ(movie.screen(), "");
    int moves = 0;
    // At most 60 moves; the loop ends once an overlay, the game-over screen, appears.
    while (movie.screen().empty() && moves < 60) {
        ASSERT_TRUE(moveByKeys(movie)) << "after " << moves << " moves";
        ++moves;
        // After the third move Backspace must lower the score, and a move by keys follows so the
        // count of moves goes on.
        if (moves == 3) {
            // One move taken back and made again, by keys as well.
            const rules::Score score = movie.game().score1;
            movie.pressKey(keys::Backspace);
            movie.settle();
            EXPECT_LT(movie.game().score1, score);
            ASSERT_TRUE(moveByKeys(movie));
        }
        movie.tick(2);
    }
    ASSERT_TRUE(movie.waitForScreen("GO")) << "the game ends on the game-over screen";
    EXPECT_GT(moves, 5);
    EXPECT_GT(movie.game().score1, 0);
    movie.pressKey(keys::Escape);
    ASSERT_TRUE(movie.waitForScreen("EN")) << "the score enters an empty table";
    movie.type("Kim");
    // Enter confirms the typed name, and the top ten opens with it on its first row.
    movie.pressKey(keys::Enter);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    EXPECT_EQ(movie.state().vScore.N[0], "Kim");
    movie.pressKey(keys::Escape);
    movie.settle();
    EXPECT_EQ(movie.screen(), "");
    // Closing the top ten deals a new game, which starts with a score of 0.
    EXPECT_EQ(movie.game().score1, 0) << "a new game";
}

} // namespace
} // namespace play_test
