// SPDX-License-Identifier: GPL-3.0-or-later
// The window painter draws the movie straight into the window's pixels where they allow it: what the
// window holds after frames that drew only their damage, after a new window size and after an expose is
// the whole drawing of the movie, pixel for pixel, with the window's grey beside the player. SDL's dummy
// video driver gives a window surface in memory.
#include "host/sdl/window_painter.hpp"

#include "movie/movie.hpp"
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "rules/moves.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using tarvel::host::PixelRect;
using tarvel::host::WindowPainter;

class WindowPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        window_ = SDL_CreateWindow("painter", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_DestroyWindow(window_); }

    // Selects a ball that can move, so that it pulses.
    void selectABall() {
        const rules::Position position = movie_.game().board;
        rules::MoveList moves;
        rules::legalMoves(position, moves);
        ASSERT_GT(moves.size, 0);
        const std::string name = movie::names::cellName(position.rowOf(moves.moves[0].from),
                                                        position.columnOf(moves.moves[0].from));
        movie_.root().call(movie::names::SplashSet, {player::Value(name)});
    }

    // The first pixel where the window differs from the whole drawing of the movie at `player`, or from
    // the window's grey around it; empty when none does.
    std::string firstDifference(const PixelRect& player) {
        player::SurfacePtr whole = player::makeImage(player.width, player.height);
        player::Renderer().render(movie_.stage(), whole.get());
        SDL_Surface* window = SDL_GetWindowSurface(window_);
        for (int y = 0; y < window->h; ++y)
            for (int x = 0; x < window->w; ++x) {
                Uint32 pixel = 0;
                std::memcpy(&pixel, static_cast<const Uint8*>(window->pixels) + y * window->pitch + x * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGB(pixel, window->format, &r, &g, &b);
                const std::uint32_t shown = static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
                const std::uint32_t wanted =
                    player.contains(x, y) ? player::pixelAt(whole.get(), x - player.left, y - player.top)
                                          : 0xF0F0F0;
                if (shown != wanted) {
                    char text[96];
                    std::snprintf(text, sizeof text, "pixel (%d, %d): %06x in the window, %06x drawn whole",
                                  x, y, shown, wanted);
                    return text;
                }
            }
        return "";
    }

    static movie::MovieOptions withPresentation() {
        movie::MovieOptions options;
        options.library = presentation::registerLibrary;
        return options;
    }

    SDL_Window* window_ = nullptr;
    movie::Movie movie_{withPresentation()};
};

TEST_F(WindowPainterTest, TheWindowHoldsTheWholeDrawingAfterDamageNewSizesAndExposes) {
    WindowPainter painter(window_, movie_.stage());
    movie_.stage().TCallLabel("_root", "LStart"); // the splash's end, as the host does it
    struct Step {
        const char* what;
        int windowWidth, windowHeight; // 0: as it is
        PixelRect player;
        bool exposed;
    };
    const Step steps[] = {
        {"first paint", 0, 0, {0, 0, 639, 480}, false},
        {"pulsing", 0, 0, {0, 0, 639, 480}, false},
        {"larger window", 800, 600, {0, 0, 799, 600}, true},
        {"pulsing", 0, 0, {0, 0, 799, 600}, false},
        // A new window surface with the player's size unchanged: nothing of the movie is new, all of it
        // must be drawn again.
        {"wider window, the same player", 840, 600, {0, 0, 799, 600}, true},
        {"player moved within the window", 0, 0, {20, 10, 600, 450}, true},
        {"pulsing", 0, 0, {20, 10, 600, 450}, false},
        {"exposed", 0, 0, {20, 10, 600, 450}, true},
    };
    for (const Step& step : steps) {
        if (step.windowWidth) SDL_SetWindowSize(window_, step.windowWidth, step.windowHeight);
        movie_.stage().setViewSize(step.player.width, step.player.height);
        if (step.exposed) painter.invalidate();
        painter.paint(step.player);
        if (std::string(step.what) == "first paint") {
            // The game is dealt, balls appearing one by one, and a ball is selected.
            for (int frame = 0; frame < 100; ++frame) {
                movie_.tick();
                painter.paint(step.player);
            }
            EXPECT_EQ(firstDifference(step.player), "") << "dealt";
            selectABall();
        }
        for (int frame = 0; frame < 5; ++frame) {
            movie_.tick();
            painter.paint(step.player);
        }
        EXPECT_TRUE(painter.drawsInWindow()) << step.what;
        EXPECT_EQ(firstDifference(step.player), "") << step.what;
    }
}

} // namespace
