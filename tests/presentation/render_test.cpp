// SPDX-License-Identifier: GPL-3.0-or-later
// The stage drawn to images and probed pixel by pixel: the panel, the balls of every colour on
// every board, empty sockets, the counters, the shadow, the sizes of the animations frame by frame,
// and pictures from the cache against the same stage drawn as vectors.
#include "movie/engine/score_display.hpp"
#include "movie/presentation/palette.hpp"
#include "stage_fixture.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using presentation::testing::StageFixture;

using movie_tester::Rgb;

std::uint32_t at(const player::SurfacePtr& image, int x, int y) {
    return player::pixelAt(image.get(), x, y);
}

// The ball gradient of the movie's table at `position` (0..255).
Rgb gradientAt(const presentation::BallColours& colours, double position) {
    const auto& stops = presentation::kBallStopPositions;
    if (position >= stops.back()) return Rgb(colours.back());
    std::size_t i = 1;
    while (position > stops[i])
        ++i;
    const double t = (position - stops[i - 1]) / (stops[i] - stops[i - 1]);
    const Rgb a(colours[i - 1]), b(colours[i]);
    auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    Rgb out(0);
    out.r = mix(a.r, b.r), out.g = mix(a.g, b.g), out.b = mix(a.b, b.b);
    return out;
}

TEST(Panel, CornersAreWhiteAndTheFaceGrey) {
    StageFixture f;
    for (auto [w, h] : {std::pair{500, 375}, {1024, 768}}) {
        auto image = f.render(w, h);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(at(image, x, y), 0xFFFFFFu) << w << " corner " << x << "," << y;
        const double s = w / 500.0;
        for (auto [x, y] : {std::pair{494.0, 150.0}, {300.0, 369.0}, {372.0, 250.0}, {180.0, 180.0}})
            EXPECT_LE(Rgb(at(image, int(x * s), int(y * s))).distance(Rgb(presentation::kFace)), 1)
                << w << " face at " << x << "," << y;
        // Raised: the rim is light at the upper left and dark at the lower right.
        EXPECT_GT(Rgb(at(image, int(1 * s), int(187 * s))).r, 0xC0) << w;
        EXPECT_LT(Rgb(at(image, int(498.5 * s), int(187 * s))).r, 0x70) << w;
        // The tray is sunken: dark at the upper left.
        EXPECT_LT(Rgb(at(image, int(7 * s), int(187 * s))).r, 0x70) << w;
    }
}

struct BoardProbe {
    int level, cells;
    double first, pitch, scale;
};

class BallsOnBoards : public ::testing::TestWithParam<BoardProbe> {};

TEST_P(BallsOnBoards, ShowTheirColourAtTheCellCentreAndTheCentreCellEmpty) {
    const BoardProbe& b = GetParam();
    StageFixture f;
    f.attachBoard(b.level);
    const int n = b.cells;
    const int mid = n / 2;
    // Colour 1..6 along the last row, the corners too.
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < 6; ++c)
        cells.push_back({n - 1, n - 6 + c});
    for (std::size_t i = 0; i < cells.size(); ++i)
        f.cell(cells[i].first, cells[i].second).gotoAndStop("d" + std::to_string(i + 1));
    f.cell(0, 0).gotoAndStop("l4");
    f.cell(mid, mid).gotoAndStop("b");
    for (int w : {500, 1024}) {
        auto image = f.render(w, w * 3 / 4);
        const double view = w / 500.0;
        auto probeBall = [&](int row, int column, int colour) {
            const double cx = b.first + b.pitch * column, cy = b.first + b.pitch * row;
            const int px = static_cast<int>(cx * view), py = static_cast<int>(cy * view);
            // Where the pixel's middle lies in the ball's gradient.
            const double gx = (px + 0.5) / view - (cx - 4 * b.scale),
                         gy = (py + 0.5) / view - (cy - 6 * b.scale);
            const double position = std::hypot(gx, gy) / (22.25 * b.scale) * 255;
            const Rgb expected = gradientAt(presentation::ballColours(colour), position);
            EXPECT_LE(Rgb(at(image, px, py)).distance(expected), 24)
                << "colour " << colour << " at " << row << "," << column << " width " << w;
        };
        for (std::size_t i = 0; i < cells.size(); ++i)
            probeBall(cells[i].first, cells[i].second, int(i) + 1);
        probeBall(0, 0, 4);
        const double centre = b.first + b.pitch * mid;
        EXPECT_LE(Rgb(at(image, int(centre * view), int(centre * view))).distance(Rgb(presentation::kFace)),
                  2)
            << "the empty centre socket shows its grey dimple, width " << w;
    }
}

INSTANTIATE_TEST_SUITE_P(, BallsOnBoards,
                         ::testing::Values(BoardProbe{1, 7, 50, 45, 1}, BoardProbe{2, 9, 32, 38.25, 0.85},
                                           BoardProbe{3, 11, 28, 31.5, 0.7}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST(CornerBall, TheCornerOfTheLargestBoardIsCentredAt343) {
    StageFixture f;
    f.attachBoard(3);
    f.cell(10, 10).gotoAndStop("d1");
    auto image = f.render(500, 375);
    // Red across the middle of the 21 px ball, grey socket just beyond it on either side.
    EXPECT_GT(Rgb(at(image, 343, 343)).r, 0xC0);
    EXPECT_LT(Rgb(at(image, 343, 343)).g, 0x40);
    EXPECT_LT(Rgb(at(image, 343 - 12, 343)).r - Rgb(at(image, 343 - 12, 343)).g, 0x20);
    EXPECT_LT(Rgb(at(image, 343, 343 - 12)).r - Rgb(at(image, 343, 343 - 12)).g, 0x20);
}

TEST(Shadow, FallsFivePixelsDownRightAtThirtyPercent) {
    StageFixture f;
    f.attachBoard(1);
    auto empty = f.render(500, 375);
    f.cell(2, 2).gotoAndStop("d3");
    auto ball = f.render(500, 375);
    const int cx = 50 + 45 * 2, cy = cx;
    // Beyond the ball at the lower right, inside the shadow: the socket darkened to 70 %.
    for (auto [dx, dy] : {std::pair{14, 14}, {17, 8}, {8, 17}}) {
        const Rgb under(at(empty, cx + dx, cy + dy)), shaded(at(ball, cx + dx, cy + dy));
        EXPECT_NEAR(shaded.r, under.r * 0.7, 3) << dx << "," << dy;
        EXPECT_NEAR(shaded.g, under.g * 0.7, 3) << dx << "," << dy;
    }
    // The same distance up and to the left is out of both.
    EXPECT_EQ(at(ball, cx - 14, cy - 14), at(empty, cx - 14, cy - 14));
}

// The radius of the ball on cell (3, 3) of the 7 x 7 board, measured leftwards from its centre
// against the empty cell, in stage pixels; the stage is drawn at four times its size.
class BallSizes : public ::testing::Test {
protected:
    static constexpr int kView = 4;
    BallSizes() {
        f.attachBoard(1);
        empty = f.render(500 * kView, 375 * kView);
    }
    double radius() {
        auto image = f.render(500 * kView, 375 * kView);
        const int cx = 185 * kView, cy = 185 * kView;
        for (int x = cx - 17 * kView; x < cx; ++x)
            if (Rgb(at(image, x, cy)).distance(Rgb(at(empty, x, cy))) > 40) return (cx - x - 0.5) / kView;
        return 0;
    }
    player::Clip& cell() { return f.cell(3, 3); }
    void expectSizes(const char* label, const std::vector<double>& percent) {
        cell().gotoAndPlay(label);
        for (std::size_t k = 0; k < percent.size(); ++k) {
            f.stage.tick();
            EXPECT_NEAR(radius(), 15 * percent[k] / 100, 0.2) << label << ", drawn frame " << k + 1;
        }
    }
    StageFixture f;
    player::SurfacePtr empty;
};

TEST_F(BallSizes, ThePulseShrinksToEightyAndGrowsBackEverySixteenFrames) {
    expectSizes("sp5",
                {100, 97.5, 95, 92.5, 90, 87.5, 85, 82.5, 80, 82.5, 85, 87.5, 90, 92.5, 95, 97.5, 100, 97.5});
}

TEST_F(BallSizes, AnAppearingBallGrowsInFiveFramesAndStays) {
    expectSizes("s1", {20, 40, 60, 80, 100, 100, 100});
}

TEST_F(BallSizes, AVanishingBallIsGoneOnItsFourthFrame) {
    expectSizes("h2", {80, 60, 40, 0, 0});
}

TEST_F(BallSizes, PlainMovableAndLandingFramesHoldStill) {
    expectSizes("d6", {100, 100});
    expectSizes("l6", {100, 100});
    expectSizes("bb", {0, 0});
}

TEST(Counters, ShowTheirNumberRightAlignedWithBlanks) {
    StageFixture f;
    player::Clip* counter = f.root().resolveClip("SC1.SC");
    ASSERT_NE(counter, nullptr);
    // A digit place is blank when nothing in its box differs from the face.
    auto marks = [&](const player::SurfacePtr& image, int place) {
        int count = 0;
        const int cx = static_cast<int>(392.5 + 15 * place), cy = 75;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 7; x <= cx + 7; ++x)
                count += Rgb(at(image, x, y)).distance(Rgb(presentation::kFace)) > 30;
        return count;
    };
    auto unwritten = f.render();
    for (int place = 0; place < 7; ++place)
        EXPECT_GT(marks(unwritten, place), 10) << "a zero in place " << place;

    struct Case {
        long long value;
        int blanks;
    };
    for (Case c : {Case{0, 6}, Case{1234, 3}, Case{9999999, 0}, Case{12345678, 0}}) {
        engine::ShowScore(counter, rules::Score(c.value));
        auto image = f.render();
        for (int place = 0; place < 7; ++place) {
            if (place < c.blanks)
                EXPECT_EQ(marks(image, place), 0) << c.value << " place " << place;
            else
                EXPECT_GT(marks(image, place), 10) << c.value << " place " << place;
        }
    }
}

TEST(Counters, EqualDigitsLookAlikeInEveryPlace) {
    StageFixture f;
    engine::ShowScore(f.root().resolveClip("SC1.SC"), 9999999);
    auto image = f.render();
    for (int place = 1; place < 7; ++place)
        for (int y = 65; y <= 85; ++y)
            for (int x = -7; x <= 7; ++x)
                ASSERT_EQ(at(image, 392 + x + 15 * place, y), at(image, 392 + x, y)) << place;
}

// Pictures are copied whole device pixels from where the vectors would fall; everything else about
// them must match the vector drawing.
TEST(Pictures, MatchTheVectorDrawing) {
    StageFixture cached, vectors;
    vectors.looks().caching = false;
    for (StageFixture* f : {&cached, &vectors}) {
        f->attachBoard(1);
        for (int c = 0; c < 6; ++c)
            f->cell(1, c).gotoAndStop("d" + std::to_string(c + 1));
        f->cell(4, 4).gotoAndPlay("sp2");
        f->root().childClip("n1")->gotoAndStop(6);
        f->stage.tick();
        f->stage.tick();
    }
    auto a = cached.render(500, 375), b = vectors.render(500, 375);
    // A pixel of a picture either matches the vector drawing or lies within the colours of the
    // vector pixel's near neighbours: the picture moved by less than a pixel, nothing else changed.
    int moved = 0, wrong = 0, wrongOnBoard = 0;
    for (int y = 2; y < 373; ++y)
        for (int x = 2; x < 498; ++x) {
            const Rgb p(at(a, x, y));
            if (p.distance(Rgb(at(b, x, y))) <= 2) continue;
            // On the board every item stands on whole pixels at this size: the copies are exact.
            if (x >= 30 && x < 340 && y >= 30 && y < 340) ++wrongOnBoard;
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const Rgb q(at(b, x + dx, y + dy));
                    const int c[3] = {q.r, q.g, q.b};
                    for (int i = 0; i < 3; ++i)
                        lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
                }
            const int c[3] = {p.r, p.g, p.b};
            bool within = true;
            for (int i = 0; i < 3; ++i)
                within = within && c[i] >= lo[i] - 3 && c[i] <= hi[i] + 3;
            ++moved;
            wrong += !within;
        }
    EXPECT_EQ(wrongOnBoard, 0);
    // Hairline icons moved by a fraction of a pixel gather their ink in fewer pixels; a wrong
    // picture would change hundreds.
    EXPECT_LT(wrong, 60) << "of " << moved << " pixels that differ";
}

// Pictures and fills cover whole pixels only, so the pieces of one surface must overlap: at no
// window size may the white beneath the stage show through between them.
TEST(Pictures, LeaveNoGapsAtAnyWindowSize) {
    for (int level : {1, 2, 3}) {
        StageFixture cached, vectors;
        vectors.looks().caching = false;
        cached.attachBoard(level);
        vectors.attachBoard(level);
        for (auto [w, h] : {std::pair{512, 384}, {640, 480}, {800, 600}, {1024, 768}, {700, 500}}) {
            auto a = cached.render(w, h), b = vectors.render(w, h);
            int gaps = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    gaps += at(a, x, y) == 0xFFFFFF && Rgb(at(b, x, y)).distance(Rgb(0xFFFFFF)) > 40;
            EXPECT_EQ(gaps, 0) << "level " << level << " at " << w << " x " << h;
        }
    }
}

TEST(Pictures, AreDrawnAfreshForANewWindowSize) {
    StageFixture resized, fresh;
    for (StageFixture* f : {&resized, &fresh}) {
        f->attachBoard(2);
        f->cell(0, 0).gotoAndStop("d5");
    }
    resized.render(500, 375);
    auto a = resized.render(800, 600), b = fresh.render(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(at(a, x, y), at(b, x, y)) << x << "," << y;
    EXPECT_EQ(resized.looks().cache().size(), fresh.looks().cache().size());
}

} // namespace
