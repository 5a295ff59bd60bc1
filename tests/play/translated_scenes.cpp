// SPDX-License-Identifier: GPL-3.0-or-later
#include "translated_scenes.hpp"

#include "movie/presentation/library.hpp"
#include "movie/presentation/looks.hpp"
#include "movie/presentation/tooltip.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include "i18n/mo_file.hpp"

#include <cairo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace play_test {

namespace {

// The same 7 x 7 board as in screen_pictures, on which the move from (3,1) to (3,3) leads to the
// "GO" screen.
const char* const kLastMove = ".......\n.......\n.......\n.12....\n.......\n.......\n.......\n";

SaveFile savedTables() {
    return {"Alice|Bob|",
            tablesText(0, {{"Zoe", "1270"}, {"Yan Li-Marsh", "590"}, {"", "330"}, {"Bob", "90"}})};
}

void toGameOver(MovieFixture& movie) {
    movie.setBoard(kLastMove);
    movie.move(3, 1, 3, 3);
    movie.waitForScreen("GO");
}

} // namespace

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    // TARVEL_LANGUAGES is a whitespace-separated list; an empty one gives no languages.
    std::istringstream list(TARVEL_LANGUAGES);
    for (std::string language; list >> language;)
        languages.push_back(language);
    return languages;
}

i18n::CataloguePtr builtCatalogue(const std::string& language) {
    // The path is <TARVEL_LOCALE_FOLDER>/<language>/LC_MESSAGES/tarvel.mo. A file that cannot be
    // opened leaves the byte vector empty.
    const std::filesystem::path path =
        std::filesystem::path(TARVEL_LOCALE_FOLDER) / language / "LC_MESSAGES" / "tarvel.mo";
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    auto texts = i18n::readMo(bytes);
    // When readMo gives nothing, this records a non-fatal test failure and returns nullptr, which
    // callers then pass on as the catalogue.
    EXPECT_TRUE(texts) << path.string() << " cannot be read";
    if (!texts) return nullptr;
    return std::make_shared<i18n::MoCatalogue>(language, std::move(*texts));
}

std::vector<std::string> languagesAndEnglish() {
    // "en" comes first, and every caller treats it as having no catalogue.
    std::vector<std::string> all{"en"};
    for (const std::string& language : shippedLanguages())
        all.push_back(language);
    return all;
}

void reachScene(MovieFixture& movie, const Scene& scene) {
    // A splash scene keeps the host from answering, so the splash stays up. Every other scene
    // starts only after the splash is finished.
    if (scene.onSplash)
        movie.hostAnswersLoad = false;
    else
        movie.finishSplash();
    scene.reach(movie);
    // The pointer is parked at (10, 360), over no control, after reach has run, so no control
    // reach pointed at is left pointed. A scene with a pointer then rests on it for the whole
    // tooltip wait, so its tip is on show.
    movie.stage().mouseMove({10, 360});
    if (scene.pointer) {
        movie.pointAt(*scene.pointer);
        movie.tick(presentation::kTooltipDelayFrames);
    }
}

// Letters the capital at size 100 at (100, 150) on a 200 x 200 surface, with no catalogue, and
// returns the ink height over the size: ink 70 px tall gives 0.7. If onDrawn is never called, the
// share stays 0.
double capitalShare(const char* capital) {
    presentation::LetteringBox lettering;
    double share = 0;
    lettering.onDrawn = [&share](const presentation::LetteringBox::Drawn& d) { share = d.ink.h / d.size; };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* cr = cairo_create(surface);
    lettering.draw(cr, capital, {.size = 100}, 100, 150);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return share;
}

std::vector<presentation::LetteringBox::Drawn> drawScene(const Scene& scene,
                                                         const i18n::CataloguePtr& catalogue, int width,
                                                         int height,
                                                         const std::function<void(MovieFixture&)>& inspect) {
    auto looks = std::make_shared<presentation::Looks>();
    looks->caching = false;
    looks->lettering().setCatalogue(catalogue);
    MovieFixture movie(scene.saved, 7, [looks](player::Stage& stage) {
        presentation::registerLibraryWithLooks(stage, looks);
    });
    reachScene(movie, scene);
    // inspect sees the movie after the scene is reached and before the draw.
    if (inspect) inspect(movie);
    std::vector<presentation::LetteringBox::Drawn> drawn;
    // Collects every text lettered during this one draw. The hook is cleared afterwards because it
    // refers to the local vector.
    looks->lettering().onDrawn = [&drawn](const presentation::LetteringBox::Drawn& d) { drawn.push_back(d); };
    movie_tester::draw(movie.stage(), width, height);
    looks->lettering().onDrawn = nullptr;
    return drawn;
}

std::vector<Scene> scenes() {
    std::vector<Scene> out;
    // The splash once its letters have all come.
    out.push_back({"splash", std::nullopt, [](MovieFixture& movie) { movie.tick(146); }, true});
    out.push_back({"board", std::nullopt, [](MovieFixture&) {}});
    // Every caption of the three selectors, on the panel beside the board.
    for (int step = 1; step <= 2; ++step)
        out.push_back({"selectors-" + std::to_string(step), std::nullopt, [step](MovieFixture& movie) {
                           // Each step clicks the next arrow of all three selectors. selectors-1
                           // does this once and selectors-2 twice, with the board scene as the
                           // position before both.
                           for (int i = 0; i < step; ++i) {
                               movie.click(at::levelNext);
                               movie.click(at::variantNext);
                               movie.click(at::playersNext);
                               movie.settle();
                           }
                       }});
    // Every page of the help, turned by the Right key.
    for (int page = 1; page <= 4; ++page)
        out.push_back({page == 1 ? std::string("help") : "help-page-" + std::to_string(page), std::nullopt,
                       [page](MovieFixture& movie) {
                           movie.click(at::help);
                           // Page n is reached by n - 1 presses of the Right key after opening the
                           // help.
                           for (int i = 1; i < page; ++i)
                               movie.pressKey(player::keys::Right);
                           movie.settle();
                       }});
    out.push_back({"new-game-question", std::nullopt, [](MovieFixture& movie) {
                       // Restart brings up its question only after a move has been made, so one is
                       // played first.
                       movie.playAnyMove();
                       movie.settle();
                       movie.click(at::restart);
                   }});
    out.push_back({"top-ten", savedTables(), [](MovieFixture& movie) { movie.click(at::top); }});
    out.push_back({"game-over", savedTables(), toGameOver});
    out.push_back({"name-entry", savedTables(), [](MovieFixture& movie) {
                       toGameOver(movie);
                       movie.click(at::gameOverClose);
                       movie.waitForScreen("EN");
                   }});
    // Two tooltips, one of the longest, at rest on their controls.
    out.push_back({"tooltip-hint", std::nullopt, [](MovieFixture&) {}, false, at::hint});
    out.push_back({"tooltip-level", std::nullopt, [](MovieFixture&) {}, false, at::levelNext});
    // Three second-player scores, each set on _root.vScore2 before the last move and named into
    // game-over-two-players-40, -0 and -10.
    for (const char* verdict : {"40", "0", "10"})
        out.push_back(
            {std::string("game-over-two-players-") + verdict, std::nullopt, [verdict](MovieFixture& movie) {
                 movie.click(at::playersNext);
                 movie.settle();
                 movie.setBoard(kLastMove);
                 movie.stage().SetVariable("_root.vScore2", verdict);
                 movie.move(3, 1, 3, 3);
                 movie.waitForScreen("GO");
             }});
    return out;
}

} // namespace play_test
