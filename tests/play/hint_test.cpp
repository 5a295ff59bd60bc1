// SPDX-License-Identifier: GPL-3.0-or-later
// The hint through the real movie: the button and the H key select the hinted ball as a click does and
// ring its landing cell; the ring goes when the player moves, chooses another ball or the board
// changes; a hint asked while the board settles waits for it; the frames go on while the hint thinks,
// and the clock is not stopped while an answer is on its way.
#include "movie_fixture.hpp"

#include "movie/flow/hints.hpp"
#include "rules/board_text.hpp"
#include "rules/moves.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace play_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One move is worth far more than any other: the ball at the top left jumps the run of five to the
// top right corner.
constexpr const char* kOneBestMove = "122222.\n"
                                     "......4\n"
                                     "......3\n"
                                     "......5\n"
                                     "......5\n"
                                     "......5\n"
                                     "......5";
constexpr int kBestFrom = 0, kBestTo = 6;

flow::Hints& hints(MovieFixture& m) {
    return m.movie().flow().hints();
}

// Ticks until the hint asked for has been shown or given up; the search runs on its own thread in
// real time, so the ticks wait a little for it.
void waitForHint(MovieFixture& m) {
    const auto give_up = Clock::now() + 20s;
    while (hints(m).pending() && Clock::now() < give_up) {
        m.tick();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(hints(m).pending()) << "no answer within 20 s";
}

player::Clip* cellClip(MovieFixture& m, int index) {
    player::Clip* board = m.root().childClip(m.game().boardName);
    return board ? board->childClip(
                       engine::cellName(index / m.game().board.columns, index % m.game().board.columns))
                 : nullptr;
}

// The ring on show stands on this cell.
void expectRingOn(MovieFixture& m, int index) {
    player::Clip* ring = hints(m).shownRing();
    ASSERT_NE(ring, nullptr) << "no hint ring";
    player::Clip* cell = cellClip(m, index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(ring->x(), cell->x());
    EXPECT_EQ(ring->y(), cell->y());
}

void ready(MovieFixture& m) {
    m.finishSplash();
    m.setBoard(kOneBestMove);
    m.tick();
    ASSERT_EQ(m.game().mode, engine::cmStepSelect);
}

struct AskCase {
    const char* how;
    std::function<void(MovieFixture&)> ask;
};

const AskCase kAsks[] = {
    {"the button", [](MovieFixture& m) { m.click(at::hint); }},
    {"the H key", [](MovieFixture& m) { m.pressKey(flow::kKeyHint); }},
};

TEST(Hint, ButtonAndKeySelectTheHintedBallAndRingItsLanding) {
    for (const AskCase& c : kAsks) {
        SCOPED_TRACE(c.how);
        MovieFixture m;
        ready(m);
        c.ask(m);
        waitForHint(m);
        EXPECT_EQ(m.game().index(m.game().selectedRow, m.game().selectedColumn), kBestFrom);
        // As a click selects: the ball pulses and its landing cells are marked.
        const engine::CellView& ball = m.game().cells[kBestFrom];
        EXPECT_TRUE(ball.selected);
        EXPECT_EQ(ball.requestedLabel().substr(0, 2), "sp");
        EXPECT_TRUE(m.game().cells[kBestTo].landing);
        expectRingOn(m, kBestTo);
    }
}

TEST(Hint, TheRingGoesWhenThePositionOrTheSelectionDoes) {
    const AskCase ends[] = {
        {"the player makes the hinted move", [](MovieFixture& m) { m.click(m.cellCentre(0, kBestTo)); }},
        {"the player makes another move",
         [](MovieFixture& m) {
             m.click(m.cellCentre(2, 6)); // the 3 jumps the 4 upwards
             m.click(m.cellCentre(0, 6));
         }},
        {"the player chooses another ball", [](MovieFixture& m) { m.click(m.cellCentre(2, 6)); }},
        {"the selection is dropped", [](MovieFixture& m) { m.pressKey(player::keys::Escape); }},
        {"a new game is dealt", [](MovieFixture& m) { m.click(at::restart); }},
        {"the board changes size", [](MovieFixture& m) { m.click(at::levelNext); }},
    };
    for (const AskCase& c : ends) {
        SCOPED_TRACE(c.how);
        MovieFixture m;
        ready(m);
        m.pressKey(flow::kKeyHint);
        waitForHint(m);
        ASSERT_NE(hints(m).shownRing(), nullptr);
        m.tick(3);
        ASSERT_NE(hints(m).shownRing(), nullptr) << "the ring stays while nothing changes";
        c.ask(m);
        m.tick();
        EXPECT_EQ(hints(m).shownRing(), nullptr);
    }
}

TEST(Hint, TheRingStaysUnderTheHelpScreen) {
    MovieFixture m;
    ready(m);
    m.pressKey(flow::kKeyHint);
    waitForHint(m);
    m.click(at::help);
    m.tick(2);
    m.pressKey(player::keys::Escape);
    m.tick(2);
    EXPECT_EQ(m.screen(), "");
    expectRingOn(m, kBestTo);
}

TEST(Hint, AskedWhileTheBoardSettlesItWaitsAndHintsTheNewPosition) {
    MovieFixture m;
    m.finishSplash();
    m.playAnyMove();
    ASSERT_EQ(m.game().mode, engine::cmLightSet);
    m.pressKey(flow::kKeyHint);
    EXPECT_TRUE(hints(m).pending());
    waitForHint(m);
    ASSERT_EQ(m.game().mode, engine::cmStepSelect);
    ASSERT_GE(m.game().selectedRow, 0);
    const int from = m.game().index(m.game().selectedRow, m.game().selectedColumn);
    player::Clip* ring = hints(m).shownRing();
    ASSERT_NE(ring, nullptr);
    int to = -1;
    for (int i = 0; i < m.game().cellCount(); ++i)
        if (cellClip(m, i)->x() == ring->x() && cellClip(m, i)->y() == ring->y()) to = i;
    EXPECT_TRUE(
        rules::isLegal(m.game().board, {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)}))
        << rules::boardText(m.game().board);
}

TEST(Hint, NotUnderAnOverlay) {
    MovieFixture m;
    ready(m);
    m.click(at::help);
    m.tick();
    m.click(at::hint);
    EXPECT_FALSE(hints(m).pending());
    m.tick(3);
    EXPECT_EQ(m.game().selectedRow, -1);
}

TEST(Hint, FramesGoOnWhileItThinksAndTheClockWaitsForTheAnswer) {
    MovieFixture m;
    m.finishSplash();
    m.stage().mouseMove({5, 370});
    m.tick(30);
    ASSERT_TRUE(m.stage().waitsForInput()) << "a settled board with nothing selected lets the clock stop";
    // A beam too wide to finish: the search thinks for its whole budget.
    solver::Settings endless;
    endless.maxWidth = 1 << 24;
    hints(m).configure(endless, 1s);

    // The host's loop: the key comes, then a tick on every beat of the clock. A tick (or the key)
    // that waited for the search would fall behind the beats.
    constexpr auto kBeat = std::chrono::microseconds(1000000 / player::Stage::kFramesPerSecond);
    const std::uint64_t firstTick = m.stage().ticks();
    const auto start = Clock::now();
    m.pressKey(flow::kKeyHint);
    ASSERT_TRUE(hints(m).pending());
    auto next = start + kBeat;
    while (hints(m).pending() && Clock::now() - start < 20s) {
        EXPECT_FALSE(m.stage().waitsForInput()) << "the clock must run until the answer is picked up";
        std::this_thread::sleep_until(next);
        m.tick();
        next += kBeat;
    }
    const auto beats = (Clock::now() - start) / kBeat;
    const auto ticks = static_cast<long>(m.stage().ticks() - firstTick);
    ASSERT_FALSE(hints(m).pending());
    EXPECT_GE(beats, 20) << "the search was to think for a second";
    // A search on the main thread would hold one tick for the whole second: some 25 beats lost.
    EXPECT_GE(ticks, beats - 4) << ticks << " ticks in " << beats << " beats";
    EXPECT_NE(hints(m).shownRing(), nullptr);
}

TEST(Hint, TheRingIsDrawnOnItsCell) {
    MovieFixture m;
    ready(m);
    m.stage().mouseMove({5, 370});
    const auto orangeAt = [&m](player::Point p) {
        const movie_tester::Rgb pixel = movie_tester::probe(movie_tester::draw(m.stage()), p);
        return pixel.r > 220 && pixel.g > 110 && pixel.g < 170 && pixel.b < 50;
    };
    // On the ring's line, to the right of the landing cell's centre.
    player::Clip* cell = cellClip(m, kBestTo);
    ASSERT_NE(cell, nullptr);
    const player::Point onRing = cell->localToStage({0, 15});
    EXPECT_FALSE(orangeAt(onRing));
    m.pressKey(flow::kKeyHint);
    waitForHint(m);
    EXPECT_TRUE(orangeAt(onRing));
    m.click(m.cellCentre(2, 6));
    m.tick();
    EXPECT_FALSE(orangeAt(onRing)) << "the ring has gone from the picture";
}

} // namespace
} // namespace play_test
