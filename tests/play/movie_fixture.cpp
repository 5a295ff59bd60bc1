// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie_fixture.hpp"

#include "movie/flow/key_route.hpp"
#include "movie/flow/score_tables.hpp"
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "rules/board_text.hpp"

#include <gtest/gtest.h>

namespace play_test {

// Writes every entry of every table in turn, each as two fields that end in '|'; an entry whose
// rank in table `table` falls within `entries` gets that pair, every other entry gets "||". For
// example, with table 0 and {{"Bob", "30"}}, the text starts "Bob|30|" and then has "||" for each
// remaining entry. Pairs beyond the table's kRanks ranks are never written.
std::string tablesText(int table, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (int entry = 0; entry < flow::ScoreTables::kEntries; ++entry) {
        // For entries of earlier tables this rank is negative, but the division test beside it
        // rejects them first.
        const int rank = entry - table * flow::ScoreTables::kRanks;
        if (entry / flow::ScoreTables::kRanks == table && rank < static_cast<int>(entries.size()))
            text += entries[static_cast<std::size_t>(rank)].first + '|' +
                    entries[static_cast<std::size_t>(rank)].second + '|';
        else
            text += "||";
    }
    return text;
}

MovieFixture::MovieFixture(std::optional<SaveFile> saved, std::uint64_t seed,
                           movie::LibraryRegistration library)
    : MovieTester(movie_tester::TesterOptions{seed, std::move(library)}) {
    // The optional is moved into the closure, so each call hands back the same save file; nullopt
    // stands for a host with no save file.
    savedTexts = [saved = std::move(saved)] { return saved; };
    // The host hands over an empty game text when it keeps none.
    savedGame = "";
    // The sites the host hands over from the player's settings.
    root().setVariable(movie::names::ScoresSite, player::Value(std::string(kScoresSite)));
    // Both sites are set before any frame is ticked, so the movie finds them from its start; a
    // test may overwrite one before finishSplash, as the empty games site test does.
    root().setVariable(movie::names::GamesSite, player::Value(std::string(kGamesSite)));
}

// Ticks at most 200 frames while the splash shows. If it is still up, the fatal assertion returns
// from this method only, and the test body carries on unless it checks HasFatalFailure.
void MovieFixture::finishSplash() {
    for (int frame = 0; frame < 200 && screen() == "SPL"; ++frame)
        tick();
    ASSERT_EQ(screen(), "") << "the splash should be gone after the host's answer";
    settle();
}

// Stops either when the mode leaves cmLightSet and cmStart or after `limit` frames; it reports
// neither, so callers check the mode themselves.
void MovieFixture::settle(int limit) {
    for (int frame = 0;
         frame < limit && (game().mode == engine::cmLightSet || game().mode == engine::cmStart); ++frame)
        tick();
}

// The name is checked before each tick, so a screen already on show returns true without ticking.
bool MovieFixture::waitForScreen(const std::string& name, int limit) {
    for (int frame = 0; frame < limit && screen() != name; ++frame)
        tick();
    return screen() == name;
}

std::string MovieFixture::screen() {
    return movie().flow().screenOnShow();
}

// Only a Clip attached at the overlay depth counts; no object, or an object of another kind, gives
// null.
player::Clip* MovieFixture::overlay() {
    player::DisplayObject* object = root().attachedAt(flow::kOverlayDepth);
    return object && object->kind() == player::DisplayObject::Kind::Clip ? static_cast<player::Clip*>(object)
                                                                         : nullptr;
}

// Without an overlay it gives (-1, -1) rather than failing.
player::Point MovieFixture::onOverlay(double x, double y) {
    player::Clip* screen = overlay();
    return screen ? screen->localToStage({x, y}) : player::Point{-1, -1};
}

// Any character other than a digit, or no characters at all, gives -1; "0042" gives 42.
long MovieFixture::counterValue(player::Clip* counter) {
    const std::string digits = movie_tester::counterText(counter);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// Both checks run before the board is touched. putBalls only places the colours, so LightSet is
// called afterwards to recompute which balls are movable.
void MovieFixture::setBoard(const std::string& rows) {
    ASSERT_EQ(game().board.columns, 7) << "positions are given on the 7x7 board";
    const std::optional<rules::Position> colours = rules::parseBoard(rows);
    ASSERT_TRUE(colours && colours->rows == game().board.rows) << rows;
    engine::putBalls(game(), *colours);
    movie().engine().LightSet();
}

// The cell's own origin (0, 0) is taken as its centre and mapped to the stage; a name that does
// not resolve under "_f" gives (-1, -1).
player::Point MovieFixture::cellCentre(int row, int column) {
    player::DisplayObject* cell = root().resolve("_f." + movie::names::cellName(row, column));
    return cell ? cell->localToStage({0, 0}) : player::Point{-1, -1};
}

void MovieFixture::move(int fromRow, int fromColumn, int toRow, int toColumn) {
    click(cellCentre(fromRow, fromColumn));
    click(cellCentre(toRow, toColumn));
    settle();
}

// Balls 1 and 2 stand on row 3 at columns 1 and 2, and moving from column 1 to column 3 jumps the
// ball at column 2.
bool MovieFixture::playTheLastMove() {
    setBoard(".......\n.......\n.......\n.12....\n.......\n.......\n.......\n");
    move(3, 1, 3, 3);
    return waitForScreen("GO");
}

// Every cell whose colour is above 0 is a ball.
int MovieFixture::ballsOnBoard() {
    int balls = 0;
    for (const engine::CellView& cell : game().cells)
        if (cell.colour() > 0) ++balls;
    return balls;
}

// `first` takes a pointer to a bool member of CellView and returns the lowest cell index where it
// is set, or -1. The landing cell is looked up only after the first click, since clicking the ball
// selects it. An index becomes row index / columns and column index % columns, so index 17 on 7
// columns is row 2, column 3.
void MovieFixture::playAnyMove() {
    auto first = [this](bool engine::CellView::*mark) {
        for (int index = 0; index < game().cellCount(); ++index)
            if (game().cells[static_cast<std::size_t>(index)].*mark) return index;
        return -1;
    };
    const int ball = first(&engine::CellView::movable);
    ASSERT_GE(ball, 0) << "no ball can move";
    click(cellCentre(ball / game().board.columns, ball % game().board.columns));
    const int target = first(&engine::CellView::landing);
    ASSERT_GE(target, 0) << "the ball has no landing cell";
    click(cellCentre(target / game().board.columns, target % game().board.columns));
}

// Returns false at the first cell whose movable mark differs from "holds a ball and the engine
// says it can move now".
bool MovieFixture::marksAreCurrent() {
    for (int r = 0; r < game().board.rows; ++r)
        for (int c = 0; c < game().board.columns; ++c) {
            const engine::CellView& cell = game().cells[static_cast<std::size_t>(game().index(r, c))];
            if (cell.movable != (cell.colour() > 0 && movie().engine().canMove(r, c))) return false;
        }
    return true;
}

// Rows are matched before columns, so going from (0, 0) to (2, 1) presses Down, Down, Right. r and
// c are references into the state, so they show where the cursor stands after each key. The loop
// gives up after 40 presses.
void MovieFixture::cursorTo(int row, int column) {
    if (!cursor()) pressKey(player::keys::Right);
    const int& r = state().vKeyR;
    const int& c = state().vKeyC;
    for (int step = 0; step < 40 && (r != row || c != column); ++step)
        pressKey(r < row      ? player::keys::Down
                 : r > row    ? player::keys::Up
                 : c < column ? player::keys::Right
                              : player::keys::Left);
}

player::Clip* MovieFixture::cursor() {
    return movie().flow().keyRoute()->shownCursor();
}

// A child passes only if it sits at `depth` directly on the root, is a Clip, and is not the object
// attachedAt reports for that depth; that last test leaves out anything attached there.
player::Clip* MovieFixture::placedAt(int depth) {
    for (const player::DisplayObjectPtr& child : root().children())
        if (child->depth() == depth && child->kind() == player::DisplayObject::Kind::Clip &&
            child->container() == &root() && root().attachedAt(depth) != child.get())
            return static_cast<player::Clip*>(child.get());
    return nullptr;
}

} // namespace play_test
