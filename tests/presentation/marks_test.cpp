// SPDX-License-Identifier: GPL-3.0-or-later
// What the display options and the keyboard draw over the board, probed in pixels: the cursor ring on
// every ball colour and on an empty socket, the ring of a movable ball (and none on a still one), and
// the six colour symbols, which must keep six different shapes on the smallest board in the smallest
// window, under the selection pulse too.
#include "movie/presentation/ball_clip.hpp"
#include "stage_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using presentation::testing::StageFixture;
namespace ball = presentation::ball;

int darkness(std::uint32_t c) {
    return 255 - std::max({int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)});
}
int whiteness(std::uint32_t c) {
    return std::min({int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)});
}

struct View {
    int width, height;
};
constexpr View kViews[] = {{500, 375}, {1024, 768}};

void setOption(StageFixture& f, const char* option, bool on) {
    f.root().setVariable(option, player::Value(on));
    f.stage.markChanged();
}

// Shows colour `colour` (0: none) on the frame `frame(colour)` in the cell (row, column).
void show(StageFixture& f, int row, int column, int frame) {
    f.cell(row, column).gotoAndStop(frame);
}

// The pixels of `image` within `radius` view pixels of `centre`, as a mask of those that differ from `other`
// by more than `threshold` in some channel.
std::vector<bool> differenceMask(const player::SurfacePtr& image, const player::SurfacePtr& other,
                                 player::Point centre, int radius, int threshold = 40) {
    std::vector<bool> mask;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = int(centre.x) + dx, y = int(centre.y) + dy;
            const std::uint32_t a = player::pixelAt(image.get(), x, y),
                                b = player::pixelAt(other.get(), x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
            mask.push_back(most > threshold);
        }
    return mask;
}

player::Point inView(StageFixture& f, player::Point stagePoint) {
    return f.stage.viewTransform().apply(stagePoint);
}

TEST(CursorRing, StandsOutOnEveryBallAndOnTheEmptySocket) {
    for (const View& view : kViews) {
        StageFixture f;
        f.stage.setViewSize(view.width, view.height);
        player::Clip& board = f.attachBoard(1);
        for (int colour = 0; colour <= 6; ++colour) {
            SCOPED_TRACE(std::to_string(view.width) + " colour " + std::to_string(colour));
            show(f, 3, 3, colour ? ball::plainFrame(colour) : ball::kEmptyFrame);
            player::Clip* cursor = board.attachMovie(movie::names::KeyCursor, "KEY", 1000);
            ASSERT_NE(cursor, nullptr);
            const player::DisplayObject& cell = f.cell(3, 3);
            cursor->setPosition(cell.x(), cell.y());
            const auto with = f.render(view.width, view.height);
            cursor->setVisible(false);
            const auto without = f.render(view.width, view.height);
            const double scale = view.width / 500.0;
            const player::Point centre = inView(f, f.cellCentre(3, 3));
            // Along each of eight rays through the ring: a white pixel and a black one, where the board
            // had neither.
            for (int ray = 0; ray < 8; ++ray) {
                const double angle = ray * M_PI / 4;
                int whitest = 0, darkest = 0;
                for (double r = 16 * scale; r <= 23 * scale; r += 0.5) {
                    const int x = int(centre.x + r * std::cos(angle)),
                              y = int(centre.y + r * std::sin(angle));
                    whitest = std::max(whitest, whiteness(player::pixelAt(with.get(), x, y)));
                    darkest = std::max(darkest, darkness(player::pixelAt(with.get(), x, y)));
                }
                EXPECT_GE(whitest, 235) << "ray " << ray;
                EXPECT_GE(darkest, 200) << "ray " << ray;
            }
            const std::vector<bool> ring = differenceMask(with, without, centre, int(24 * scale));
            EXPECT_GT(std::count(ring.begin(), ring.end(), true), int(80 * scale * scale));
            cursor->removeMovieClip();
        }
    }
}

TEST(MoveRings, RingEveryMovableBallWhenOnAndNothingElse) {
    for (const View& view : kViews) {
        SCOPED_TRACE(view.width);
        StageFixture f;
        f.stage.setViewSize(view.width, view.height);
        f.attachBoard(1);
        for (int colour = 1; colour <= 6; ++colour) {
            show(f, 0, colour - 1, ball::movableFrame(colour));
            show(f, 1, colour - 1, ball::plainFrame(colour));
        }
        const auto off = f.render(view.width, view.height);
        setOption(f, movie::names::ShowMovesOption, true);
        const auto on = f.render(view.width, view.height);
        const double scale = view.width / 500.0;
        for (int colour = 1; colour <= 6; ++colour) {
            SCOPED_TRACE(colour);
            const player::Point movable = inView(f, f.cellCentre(0, colour - 1));
            const player::Point still = inView(f, f.cellCentre(1, colour - 1));
            const std::vector<bool> ring = differenceMask(on, off, movable, int(20 * scale), 25);
            EXPECT_GT(std::count(ring.begin(), ring.end(), true), int(40 * scale * scale)) << "a ring";
            const std::vector<bool> none = differenceMask(on, off, still, int(20 * scale), 0);
            EXPECT_EQ(std::count(none.begin(), none.end(), true), 0) << "a ball that cannot move has none";
            // The ring is light: brighter than the ball's own edge beneath it.
            int lightest = 0;
            for (int ray = 0; ray < 4; ++ray) {
                const double angle = M_PI / 4 + ray * M_PI / 2;
                for (double r = 15 * scale; r <= 18 * scale; r += 0.5)
                    lightest = std::max(
                        lightest, whiteness(player::pixelAt(on.get(), int(movable.x + r * std::cos(angle)),
                                                            int(movable.y + r * std::sin(angle)))));
            }
            EXPECT_GE(lightest, 200);
        }
    }
}

// With the moves shown, the selected ball's landing cells carry a light dot edged in black; an empty cell
// that is no landing cell carries nothing.
TEST(MoveRings, MarkTheSelectedBallsLandingCellsWhenOn) {
    for (const View& view : kViews) {
        SCOPED_TRACE(view.width);
        StageFixture f;
        f.stage.setViewSize(view.width, view.height);
        f.attachBoard(1);
        show(f, 0, 0, ball::pulseFrame(1));
        show(f, 0, 2, ball::kTargetFrame);
        show(f, 2, 2, ball::kTargetFrame);
        show(f, 4, 4, ball::kEmptyFrame);
        const auto off = f.render(view.width, view.height);
        setOption(f, movie::names::ShowMovesOption, true);
        const auto on = f.render(view.width, view.height);
        const double scale = view.width / 500.0;
        const player::Point empty = inView(f, f.cellCentre(4, 4));
        const std::vector<bool> none = differenceMask(on, off, empty, int(20 * scale), 0);
        EXPECT_EQ(std::count(none.begin(), none.end(), true), 0) << "an empty cell the ball cannot reach";
        for (const auto& [row, column] : {std::pair{0, 2}, std::pair{2, 2}}) {
            SCOPED_TRACE(row * 10 + column);
            const player::Point landing = inView(f, f.cellCentre(row, column));
            const std::vector<bool> dot = differenceMask(on, off, landing, int(8 * scale), 40);
            EXPECT_GT(std::count(dot.begin(), dot.end(), true), int(50 * scale * scale)) << "a dot";
            EXPECT_GE(whiteness(player::pixelAt(on.get(), int(landing.x), int(landing.y))), 235) << "light";
            EXPECT_GE(darkness(player::pixelAt(on.get(), int(landing.x + 5 * scale), int(landing.y))), 150)
                << "edged in black";
        }
    }
}

// The symbol's mask on colour `colour`: the pixels the symbol changes on its ball at frame `frame`.
std::vector<bool> symbolMask(StageFixture& f, const View& view, int colour, int frame, int& whitePixels) {
    show(f, 5, 5, frame);
    setOption(f, movie::names::SymbolsOption, false);
    const auto plain = f.render(view.width, view.height);
    setOption(f, movie::names::SymbolsOption, true);
    const auto marked = f.render(view.width, view.height);
    const player::Point centre = inView(f, f.cellCentre(5, 5));
    const int radius = int(std::ceil(15 * 0.7 * view.width / 500.0));
    whitePixels = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (whiteness(player::pixelAt(marked.get(), int(centre.x) + dx, int(centre.y) + dy)) >= 230 &&
                whiteness(player::pixelAt(plain.get(), int(centre.x) + dx, int(centre.y) + dy)) < 230)
                ++whitePixels;
    (void)colour;
    return differenceMask(marked, plain, centre, radius);
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

TEST(Symbols, SixShapesThatStayApartOnTheSmallestBoard) {
    // The smallest window shows the movie 511 x 384; the largest 1024 x 768; the 11x11 board is the
    // smallest, and the selection pulse shrinks a ball to 80 %.
    const View views[] = {{511, 384}, {500, 375}, {1024, 768}};
    for (const View& view : views)
        for (bool pulse : {false, true}) {
            SCOPED_TRACE(std::to_string(view.width) + (pulse ? " smallest pulse" : " still"));
            StageFixture f;
            f.stage.setViewSize(view.width, view.height);
            f.attachBoard(3);
            std::vector<std::vector<bool>> masks;
            for (int colour = 1; colour <= 6; ++colour) {
                // The pulse's smallest picture is its ninth frame.
                const int frame = pulse ? ball::pulseFrame(colour) + 8 : ball::plainFrame(colour);
                if (pulse) {
                    ASSERT_NEAR(ball::lookOf(frame).size, 0.8, 1e-9);
                }
                int white = 0;
                masks.push_back(symbolMask(f, view, colour, frame, white));
                const int area = int(std::count(masks.back().begin(), masks.back().end(), true));
                EXPECT_GT(area, 6) << "colour " << colour << " carries a symbol";
                EXPECT_GT(white, 2) << "colour " << colour << ": the symbol is white";
            }
            for (int a = 0; a < 6; ++a)
                for (int b = a + 1; b < 6; ++b) {
                    const int areaA = int(std::count(masks[a].begin(), masks[a].end(), true));
                    const int areaB = int(std::count(masks[b].begin(), masks[b].end(), true));
                    // At least a fifth of the larger shape lies where the other has none.
                    EXPECT_GE(differing(masks[a], masks[b]) * 5, std::max(areaA, areaB))
                        << "colours " << a + 1 << " and " << b + 1;
                }
        }
}

TEST(Symbols, OffByDefaultTheBoardLooksAsBefore) {
    StageFixture f;
    f.attachBoard(1);
    for (int colour = 1; colour <= 6; ++colour)
        show(f, 2, colour - 1, ball::movableFrame(colour));
    const auto before = f.render();
    setOption(f, movie::names::SymbolsOption, false);
    setOption(f, movie::names::ShowMovesOption, false);
    const auto after = f.render();
    const std::vector<bool> mask = differenceMask(after, before, {250, 187}, 180, 0);
    EXPECT_EQ(std::count(mask.begin(), mask.end(), true), 0);
}

} // namespace
