// SPDX-License-Identifier: GPL-3.0-or-later
// The real movie played with the mouse: a movable ball selected on the board, its landing cells
// marked, and the move made by a click on one of them.
#include "movie/engine/modes.hpp"
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "tools/movie_tester/movie_tester.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

namespace {

struct Cell {
    int row, column;
    player::Clip* clip;
};

class PlayedMovie : public ::testing::Test {
protected:
    PlayedMovie() {
        tester.hostAnswersLoad = false;
        movie.stage().TCallLabel("_root", "LStart"); // as the host does after the splash's command 10
        for (int i = 0; i < 5 && vCM() != engine::cmStepSelect; ++i)
            movie.tick();
    }
    int vCM() { return static_cast<int>(movie.root().getVariable("vCM").toNumber()); }
    std::vector<Cell> cellsOn(const char* labelPrefix) {
        std::vector<Cell> out;
        player::Clip* board = movie.root().childClip("_f");
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const std::string name = movie::names::cellName(r, c);
                player::Clip* cell = board->childClip(name);
                for (int n = 1; n <= 6; ++n) {
                    const std::string label =
                        labelPrefix + (labelPrefix == std::string("bb") ? "" : std::to_string(n));
                    if (cell->currentFrame() == cell->frameOfLabel(label)) {
                        out.push_back({r, c, cell});
                        break;
                    }
                }
            }
        return out;
    }
    void click(const Cell& cell) { tester.click({50 + 45.0 * cell.column, 50 + 45.0 * cell.row}); }
    movie_tester::MovieTester tester{movie_tester::TesterOptions{7, presentation::registerLibrary}};
    movie::Movie& movie = tester.movie();
};

TEST_F(PlayedMovie, AClickSelectsAMovableBallAndAnotherMakesTheMove) {
    ASSERT_EQ(vCM(), engine::cmStepSelect);
    std::vector<Cell> movable = cellsOn("l");
    ASSERT_FALSE(movable.empty());
    click(movable.front());
    EXPECT_EQ(cellsOn("sp").size(), 1u) << "the selected ball pulses";
    std::vector<Cell> landing = cellsOn("bb");
    ASSERT_FALSE(landing.empty());
    EXPECT_LE(landing.size(), 4u);

    const double before = movie.root().getVariable("vScore1").toNumber();
    click(landing.front());
    EXPECT_GT(movie.root().getVariable("vScore1").toNumber(), before);
    EXPECT_EQ(vCM(), engine::cmLightSet);
    EXPECT_TRUE(cellsOn("bb").empty());
    // Once the balls have vanished and the count is back at 0, the board waits for a click again.
    for (int i = 0; i < 20 && vCM() != engine::cmStepSelect; ++i)
        movie.tick();
    EXPECT_EQ(vCM(), engine::cmStepSelect);
}

TEST_F(PlayedMovie, APressOnOneBallAndAReleaseOnAnotherDoNothing) {
    std::vector<Cell> movable = cellsOn("l");
    ASSERT_GE(movable.size(), 2u);
    const player::Point from{50 + 45.0 * movable[0].column, 50 + 45.0 * movable[0].row};
    const player::Point to{50 + 45.0 * movable[1].column, 50 + 45.0 * movable[1].row};
    tester.pointAt(from);
    tester.press(from);
    tester.pointAt(to);
    tester.release(to);
    EXPECT_TRUE(cellsOn("sp").empty());
    EXPECT_TRUE(cellsOn("bb").empty());
}

TEST_F(PlayedMovie, ThePlayedBoardIsDrawn) {
    // The first dealt ball of the top left corner shows a colour, not the grey socket.
    const auto [r, g, b] = movie_tester::probe(movie_tester::draw(movie.stage()), {50, 50});
    EXPECT_GT(std::max({r, g, b}) - std::min({r, g, b}), 60);
}

} // namespace
