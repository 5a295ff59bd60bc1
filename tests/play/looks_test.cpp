// SPDX-License-Identifier: GPL-3.0-or-later
// The screens drawn on the stage and probed: the raised panel with its shadow, the game-over
// screen's engraved rule, the name field's sunken slot and the top-ten screen's striped rows.
#include "movie_fixture.hpp"

#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

namespace play_test {
namespace {

struct Probe {
    const char* what;
    double x, y; // inside the screen
    int expected;
    int tolerance;
};

void expectProbes(MovieFixture& movie, std::initializer_list<Probe> probes) {
    movie.pointAt({5, 370}); // no button pointed at
    const player::SurfacePtr image = movie_tester::draw(movie.stage());
    // The screens are grey: the blue channel stands for the grey.
    for (const Probe& probe : probes)
        EXPECT_NEAR(movie_tester::probe(image, movie.onOverlay(probe.x, probe.y)).b, probe.expected,
                    probe.tolerance)
            << probe.what;
}

constexpr int kFace = 0x99, kLight = 0xCC, kDark = 0x33;
constexpr int kFaceInShadow = kFace * 7 / 10; // black at 30 % over the stage's face

TEST(ScreenLooks, GameOverPanelShadowAndRule) {
    MovieFixture movie;
    movie.finishSplash();
    ASSERT_TRUE(movie.playTheLastMove());
    expectProbes(movie, {{"face", 240, 100, kFace, 1},
                         {"shadow beyond the panel's right edge", 252.5, 100, kFaceInShadow, 3},
                         {"light line of the rule", 100, 115.5, kLight, 2},
                         {"dark line of the rule", 100, 116.5, kDark, 2}});
}

TEST(ScreenLooks, NameSlotIsSunken) {
    MovieFixture movie(SaveFile{"Al|", ""});
    movie.finishSplash();
    ASSERT_TRUE(movie.playTheLastMove());
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    // The slot spans 10..291 across and 40..71 down; its top edge is dark and its bottom edge light.
    expectProbes(movie, {{"top edge", 200, 40, kDark, 40}, {"bottom edge", 200, 71, kLight, 40}});
}

TEST(ScreenLooks, TopTenRowsStandOnStripes) {
    MovieFixture movie;
    movie.finishSplash();
    movie.click(at::top);
    ASSERT_EQ(movie.screen(), "TOP");
    // Between a row's two slots the bar shows: lighter on even rows, darker on odd ones.
    expectProbes(movie,
                 {{"row 0", 312, 40, 0xA3, 1}, {"row 1", 312, 65, 0x8F, 1}, {"row 9", 312, 264, 0x8F, 1}});
}

// Lettering in white on the help screen's grey face, counted in a box given in the screen's coordinates.
int whitePixels(MovieFixture& movie, const player::SurfacePtr& image, double left, double top, double right,
                double bottom) {
    int count = 0;
    for (double y = top; y < bottom; ++y)
        for (double x = left; x < right; ++x) {
            const movie_tester::Rgb pixel = movie_tester::probe(image, movie.onOverlay(x, y));
            if (pixel.b > 0xE0 && pixel.g > 0xE0 && pixel.r > 0xE0) ++count;
        }
    return count;
}

// The bonus equals the score, so the help's bonus rule says the score is doubled, on one line of the
// second page that ends with that word, where a longer phrase once ran on to twice the width.
TEST(ScreenLooks, HelpSaysTheScoreIsDoubled) {
    MovieFixture movie;
    movie.finishSplash();
    movie.click(at::help);
    ASSERT_EQ(movie.screen(), "HLP");
    movie.click(at::helpNext);
    movie.pointAt({5, 370});
    const player::SurfacePtr image = movie_tester::draw(movie.stage());
    // The BONUS line under its heading: its text from 16 to about 372, between 219 and 232.
    EXPECT_GT(whitePixels(movie, image, 16, 219, 120, 232), 20) << "the line is drawn";
    EXPECT_EQ(whitePixels(movie, image, 385, 219, 440, 232), 0) << "nothing runs on after it";
}

} // namespace
} // namespace play_test
