// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the stage of the real movie to PNG files for people to look at: a fresh deal on each
// board, a selected ball with its landing cells, a two-player game, the keyboard's cursor, the move
// rings, the colour symbols, a hint and the help screen with the options, each at 500 x 375 and 1024 x 768
// (docs/pictures holds the last set): `stage_pictures <folder>`.
#include "movie/movie.hpp"
#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "player/render/renderer.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

movie::MovieOptions seeded(std::uint64_t seed) {
    movie::MovieOptions options;
    options.library = presentation::registerLibrary;
    options.seed = seed;
    return options;
}

// The movie as the player finds it once the splash is gone and the first game is dealt.
struct Played {
    movie::Movie movie;
    explicit Played(std::uint64_t seed) : movie(seeded(seed)) {
        movie.stage().TCallLabel("_root", "LStart");
        settle();
    }
    void settle() { movie.tick(12); }
    void click(player::Point at) {
        movie.stage().mouseMove(at);
        movie.stage().mouseDown(at);
        movie.stage().mouseUp(at);
        movie.stage().mouseMove({250, 370}); // off every button, so nothing shows its hover look
        settle();
    }
    // Clicks the first movable ball of the board, from the top left.
    bool selectABall(int cells) {
        player::Clip* board = movie.root().childClip("_f");
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c) {
                player::Clip* cell = board->childClip(movie::names::cellName(r, c));
                const int frame = cell->currentFrame();
                if (frame < cell->frameOfLabel("l1") || frame > cell->frameOfLabel("l6")) continue;
                const player::Point at = cell->localToStage({0, 0});
                movie.stage().mouseMove(at);
                movie.stage().mouseDown(at);
                movie.stage().mouseUp(at);
                movie.stage().mouseMove({250, 370}); // off the board, so only the pulse moves
                movie.tick(3);
                return true;
            }
        return false;
    }
};

void save(Played& played, const std::string& folder, const std::string& name) {
    for (auto [width, height] : {std::pair{500, 375}, {1024, 768}}) {
        auto image = player::makeImage(width, height);
        player::Renderer renderer;
        renderer.render(played.movie.stage(), image.get());
        const std::string path = folder + "/stage-" + name + "-" + std::to_string(width) + ".png";
        if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
            std::fprintf(stderr, "could not write %s\n", path.c_str());
        else
            std::printf("%s\n", path.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    // The right arrows of the level and players selectors.
    const player::Point nextLevel{484.75, 169.75}, nextPlayers{483.25, 228.75};
    {
        Played played(11);
        save(played, folder, "deal-7x7");
        played.click(nextLevel);
        save(played, folder, "deal-9x9");
        played.click(nextLevel);
        save(played, folder, "deal-11x11");
    }
    {
        Played played(12);
        if (!played.selectABall(7)) std::fprintf(stderr, "no movable ball to select\n");
        save(played, folder, "selected");
    }
    {
        Played played(13);
        played.click(nextPlayers);
        save(played, folder, "two-players");
    }
    {
        Played played(14);
        played.movie.stage().keyDown(player::keys::Up); // the first key shows the ring in the middle
        played.settle();
        save(played, folder, "keys-cursor-empty");
        played.movie.stage().keyDown(player::keys::Up);
        played.movie.stage().keyDown(player::keys::Left);
        played.settle();
        save(played, folder, "keys-cursor-ball");
    }
    {
        Played played(15);
        played.movie.stage().SetVariable("_root.vShowMoves", "true");
        played.settle();
        save(played, folder, "show-moves");
    }
    {
        Played played(16);
        played.movie.stage().SetVariable("_root.vSymbols", "true");
        played.settle();
        save(played, folder, "symbols-7x7");
        if (!played.selectABall(7)) std::fprintf(stderr, "no movable ball to select\n");
        save(played, folder, "symbols-selected");
        played.click(nextLevel);
        played.click(nextLevel);
        save(played, folder, "symbols-11x11");
    }
    {
        Played played(18);
        played.movie.stage().keyDown('H');
        // The hint thinks on a thread of its own; the movie picks its answer up on a later tick.
        for (int wait = 0; wait < 2000 && played.movie.flow().hints().pending(); ++wait) {
            played.movie.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        played.movie.tick(3);
        save(played, folder, "hint");
    }
    {
        Played played(17);
        played.movie.stage().SetVariable("_root.vSymbols", "true");
        played.movie.stage().SetVariable("_root.vShowMoves", "true");
        played.movie.stage().keyDown(player::keys::F1);
        played.settle();
        save(played, folder, "help-options");
    }
    return 0;
}
