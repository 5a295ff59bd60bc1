// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing only what changed gives the picture that drawing everything gives, pixel for pixel: real games
// played at random (moves, undos, clicks on the panel and its screens, hover pulses, keys, the splash,
// new window sizes), with the picture drawn from the damage after every step compared with a whole drawing.
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "player/render/renderer.hpp"
#include "rules/moves.hpp"
#include "tools/movie_tester/movie_tester.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
};
// Whole, odd and fractional scales, the splash's size and the largest window step.
constexpr Size kSizes[] = {{500, 375}, {333, 251}, {639, 480}, {1023, 768}};

using movie::names::cellName;

class RandomGame {
public:
    // The tester answers the splash's command as the host does, which starts the game.
    explicit RandomGame(std::uint64_t seed)
        : random_(seed), tester_(movie_tester::TesterOptions{seed, presentation::registerLibrary}) {}

    // One random step of play; returns what it did, for the failure message.
    std::string step() {
        std::uniform_int_distribution<int> percent(0, 99);
        const int roll = percent(random_);
        if (roll < 55) {
            tester_.tick();
            return "tick";
        }
        if (roll < 70) {
            const player::Point p = anywhere();
            tester_.pointAt(p);
            return "move " + where(p);
        }
        if (roll < 82) {
            const player::Point p = anywhere();
            tester_.click(p);
            return "click " + where(p);
        }
        if (roll < 92) return move();
        if (roll < 96) {
            tester_.root().call(movie::names::Undo);
            return "undo";
        }
        const int keys[] = {player::keys::Enter, player::keys::Escape, player::keys::Backspace, 'a', 'Z'};
        const int key = keys[std::uniform_int_distribution<int>(0, 4)(random_)];
        tester_.pressKey(key);
        if (key >= 'A') tester_.type(std::string(1, static_cast<char>(key)));
        return "key " + std::to_string(key);
    }

    // A legal move when the board waits for one: the ball selected, then its landing cell.
    std::string move() {
        const rules::Position position = tester_.game().board;
        rules::MoveList moves;
        rules::legalMoves(position, moves);
        if (moves.size == 0) return "no move";
        const rules::Move m = moves.moves[static_cast<std::size_t>(
            std::uniform_int_distribution<int>(0, moves.size - 1)(random_))];
        const std::string a = cellName(position.rowOf(m.from), position.columnOf(m.from));
        const std::string b = cellName(position.rowOf(m.to), position.columnOf(m.to));
        tester_.root().call(movie::names::SplashSet, {player::Value(a)});
        tester_.root().call(movie::names::Step, {player::Value(b)});
        return "move " + a + " to " + b;
    }

    Size pickSize() {
        return kSizes[std::uniform_int_distribution<std::size_t>(0, std::size(kSizes) - 1)(random_)];
    }
    bool oneIn(int n) { return std::uniform_int_distribution<int>(1, n)(random_) == 1; }
    player::Stage& stage() { return tester_.stage(); }

private:
    player::Point anywhere() {
        return {std::uniform_real_distribution<double>(0, player::Stage::kWidth)(random_),
                std::uniform_real_distribution<double>(0, player::Stage::kHeight)(random_)};
    }
    static std::string where(player::Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    std::mt19937_64 random_;
    movie_tester::MovieTester tester_;
};

// The first pixel where two images of one size differ, as text; empty when they are the same.
std::string firstDifference(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char *pa = cairo_image_surface_get_data(a), *pb = cairo_image_surface_get_data(b);
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(pa + y * stride, pb + y * stride, static_cast<std::size_t>(width) * 4) == 0) continue;
        for (int x = 0; x < width; ++x)
            if (std::memcmp(pa + y * stride + x * 4, pb + y * stride + x * 4, 4) != 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d): %06x drawn from the damage, %06x whole", x,
                              y, player::pixelAt(a, x, y), player::pixelAt(b, x, y));
                return text;
            }
    }
    return "";
}

TEST(DamageRepaint, GivesTheWholeDrawingsPixelsThroughRandomGames) {
    for (std::uint64_t seed : {3u, 11u}) {
        RandomGame game(seed);
        Size size = kSizes[0];
        player::Renderer damaged, whole;
        player::SurfacePtr kept = player::makeImage(size.width, size.height);
        player::SurfacePtr fresh = player::makeImage(size.width, size.height);
        std::vector<std::string> done;
        int partial = 0;
        for (int step = 0; step < 260; ++step) {
            if (step > 0) done.push_back(game.step());
            if (const Size next = game.pickSize(); game.oneIn(40) && next.width != size.width) {
                size = next;
                game.stage().setViewSize(size.width, size.height);
                kept = player::makeImage(size.width, size.height);
                fresh = player::makeImage(size.width, size.height);
                done.push_back("size " + std::to_string(size.width) + "x" + std::to_string(size.height));
            }
            if (!damaged.renderIfChanged(game.stage(), kept.get())) continue;
            if (damaged.repainted().size() != 1 || damaged.repainted()[0].width != size.width ||
                damaged.repainted()[0].height != size.height)
                ++partial;
            whole.render(game.stage(), fresh.get());
            const std::string difference = firstDifference(kept.get(), fresh.get());
            if (!difference.empty()) {
                std::string recent;
                for (std::size_t i = done.size() > 12 ? done.size() - 12 : 0; i < done.size(); ++i)
                    recent += "\n  " + done[i];
                FAIL() << "seed " << seed << ", step " << step << ": " << difference
                       << "; last steps:" << recent;
            }
        }
        // The point is repainting less: most frames drew only their damage.
        EXPECT_GT(partial, 50) << "seed " << seed;
    }
}

} // namespace
