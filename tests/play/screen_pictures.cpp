// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the splash and the four overlay screens as the game shows them, to PNG files for looking at
// (docs/pictures holds the last set, drawn at 1.28, the default window of 640 x 480):
// `screen_pictures <folder> [scale]`; `screen_pictures <folder> <scale> <language>` draws the scenes of
// translated_scenes.hpp in that language instead, as screen-<language>-<scene>.png.
#include "movie_fixture.hpp"
#include "translated_scenes.hpp"

#include "movie/presentation/looks.hpp"
#include "movie/presentation/tooltip.hpp"

#include "movie/engine/score_display.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using play_test::MovieFixture;
namespace at = play_test::at;

// A 7 x 7 board, one line per row, in which only the fourth row holds anything: a "1" and a "2"
// side by side. Each use plays the move from (3,1) to (3,3) on it and then waits for the "GO"
// screen.
const char* const kLastMove = ".......\n.......\n.......\n.12....\n.......\n.......\n.......\n";

// Draws the stage at 500 x 375 times scale, with the fractions dropped (1.28 gives 640 x 480, the
// default 2 gives 1000 x 750), and writes it as <folder>/screen-<name>.png. A failed write is
// reported on stderr and the run goes on; each written path is printed on stdout.
void save(MovieFixture& movie, const std::string& folder, const std::string& name, double scale) {
    const int width = static_cast<int>(500 * scale), height = static_cast<int>(375 * scale);
    const player::SurfacePtr image = movie_tester::draw(movie.stage(), width, height);
    const std::string path = folder + "/screen-" + name + ".png";
    if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        std::fprintf(stderr, "could not write %s\n", path.c_str());
    else
        std::printf("%s\n", path.c_str());
}

// The save file for the top-ten and game-over pictures: the names Alice and Bob, and a first table
// whose rows include a long hyphenated name and a row with no name.
play_test::SaveFile saved() {
    return {"Alice|Bob|",
            play_test::tablesText(0, {{"Zoe", "1270"}, {"Yan Li-Marsh", "590"}, {"", "330"}, {"Bob", "90"}})};
}

} // namespace

// Makes one fresh fixture per scene, all sharing the catalogue read once. reachScene brings each
// fixture to its screen, with the pointer parked off the controls, before the picture is saved as
// screen-<language>-<scene>.png.
void translated(const std::string& folder, double scale, const std::string& language) {
    const i18n::CataloguePtr catalogue = play_test::builtCatalogue(language);
    for (const play_test::Scene& scene : play_test::scenes()) {
        MovieFixture movie(scene.saved, 7, [catalogue](player::Stage& stage) {
            presentation::registerLibraryIn(stage, catalogue);
        });
        play_test::reachScene(movie, scene);
        save(movie, folder, language + "-" + scene.name, scale);
    }
}

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const double scale = argc > 2 ? std::atof(argv[2]) : 2;
    // A third argument switches to the translated scenes only, and none of the English pictures
    // below are drawn then.
    if (argc > 3) {
        translated(folder, scale, argv[3]);
        return 0;
    }
    {
        MovieFixture movie;
        movie.hostAnswersLoad = false;
        // 40 ticks stop partway through the letter balls. The further 106 make 146, which leaves
        // the splash one frame before the frame that sends its command; the host does not answer,
        // so the splash stays up in both pictures.
        movie.tick(40);
        save(movie, folder, "splash-building", scale);
        movie.tick(106);
        save(movie, folder, "splash", scale);
    }
    {
        MovieFixture movie(saved());
        movie.finishSplash();
        movie.click(at::help);
        // (10, 360) is the point the tooltip tests use as off every button, so no control is drawn
        // as pointed at when the picture is taken.
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "help", scale);
        // Three clicks on the next arrow show pages 2 to 4 after the first page.
        for (int page = 2; page <= 4; ++page) {
            movie.click(at::helpNext);
            movie.stage().mouseMove({10, 360});
            save(movie, folder, "help-page-" + std::to_string(page), scale);
        }
        movie.click(at::helpClose);
        movie.click(at::top);
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "top-ten", scale);
    }
    {
        MovieFixture movie(saved());
        movie.finishSplash();
        movie.setBoard(kLastMove);
        movie.move(3, 1, 3, 3);
        movie.waitForScreen("GO");
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "game-over", scale);
        movie.click(at::gameOverClose);
        movie.waitForScreen("EN");
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "name-entry", scale);
        // A name with letters outside ASCII, typed as UTF-8 bytes and then accepted, so the top
        // ten is shown with the new entry.
        movie.type("\xC3\x85ngstr\xC3\xB6m");
        movie.click(at::nameOk);
        movie.waitForScreen("TOP");
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "top-ten-new-entry", scale);
    }
    {
        MovieFixture movie;
        movie.finishSplash();
        movie.playAnyMove();
        movie.settle();
        // Clicking restart once a move has been made brings up the question saved as
        // confirm-new-game; the scene new-game-question in translated_scenes takes the same steps.
        movie.click(at::restart);
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "confirm-new-game", scale);
    }
    {
        MovieFixture movie;
        movie.finishSplash();
        // playersNext switches to two players. The second player's score is set to 40 before the
        // last move, as the translated scenes do with 40, 0 and 10.
        movie.click(at::playersNext);
        movie.settle();
        movie.setBoard(kLastMove);
        movie.stage().SetVariable("_root.vScore2", "40");
        movie.move(3, 1, 3, 3);
        movie.waitForScreen("GO");
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "game-over-two-players", scale);
    }
    {
        // A tooltip, once the pointer has rested on the bulb for the tooltip's wait.
        MovieFixture movie;
        movie.finishSplash();
        movie.pointAt(at::hint);
        movie.tick(presentation::kTooltipDelayFrames);
        save(movie, folder, "tooltip", scale);
    }
    {
        // Long scores: ten digits, thirteen (the most a counter shows whole) and one in short.
        MovieFixture movie;
        movie.finishSplash();
        movie.click(at::playersNext);
        movie.settle();
        // SC1 gets ten digits and SC2 thirteen. The forty-four digits given to SC2 afterwards are
        // more than a counter shows whole, so the second picture shows that score in short.
        engine::ShowScore(movie.root().resolveClip("SC1.SC"), "1234567890");
        engine::ShowScore(movie.root().resolveClip("SC2.SC"), "9876543210123");
        movie.tick(10); // the turn marker grown in
        movie.stage().mouseMove({10, 360});
        save(movie, folder, "ten-digit-counter", scale);
        engine::ShowScore(movie.root().resolveClip("SC2.SC"), "29543127065508336986432843141336047948470160");
        save(movie, folder, "counter-in-short", scale);
    }
    return 0;
}
