// SPDX-License-Identifier: GPL-3.0-or-later
// Readable at every window size, measured from the drawing: at the smallest window (512 x 384) every
// English text of every scene has capitals at least 9 pixels tall (the pill buttons' labels keep the
// seed's size), and the smallest capitals of each language are told; at each of the four window sizes no
// selector's caption reaches into the drawing of its arrow buttons.
#include "translated_scenes.hpp"

#include "player/button.hpp"
#include "player/stage.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace play_test {
namespace {

using Drawn = presentation::LetteringBox::Drawn;
using Box = presentation::LetteringBox::Box;

constexpr double kSmallestCapitals = 9;

// The height of the display face's capitals as a share of its size, from the ink of an "H" drawn large.
double capitalShare() {
    presentation::LetteringBox lettering;
    double share = 0;
    lettering.onDrawn = [&share](const Drawn& d) { share = d.ink.h / d.size; };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* cr = cairo_create(surface);
    lettering.draw(cr, "H", {.size = 100}, 100, 150);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return share;
}

bool hasLettersOrDigits(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalnum(c) || c >= 0x80) return true;
    return false;
}

std::string describe(const Drawn& d) {
    return "\"" + d.shown + "\" (" + d.english + ") at " + std::to_string(d.ink.x) + "," +
           std::to_string(d.ink.y) + " " + std::to_string(d.ink.w) + "x" + std::to_string(d.ink.h);
}

// The pill buttons keep the seed's label size, which their width holds: capitals of 8.6 px at the
// smallest window, and less where a translation is shrunk to fit the pill.
const std::set<std::string> kPillLabels{"restart", "HELP", "TOP 10", "GAMES", "publish",
                                        "close",   "BACK", "OK",     "CANCEL"};
constexpr double kSmallestPillCapitals = 8.5;

// The smallest capitals of the scenes at 512 x 384 in `language`, told for the record.
void tellSmallest(const std::string& language, double smallest, const std::string& which) {
    std::printf("%s: smallest capitals at 512 x 384 %.2f px, %s\n", language.c_str(), smallest,
                which.c_str());
}

TEST(TextSizes, EveryTextAtTheSmallestWindowHasCapitalsAtLeastNinePixelsTall) {
    const double share = capitalShare();
    ASSERT_GT(share, 0.5);
    ASSERT_LT(share, 0.9);
    for (const std::string& language : languagesAndEnglish()) {
        const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
        double smallest = 1e9, smallestBesidePills = 1e9;
        std::string which, whichBesidePills;
        for (const Scene& scene : scenes()) {
            SCOPED_TRACE(language + ", " + scene.name);
            for (const Drawn& d : drawScene(scene, catalogue, 512, 384)) {
                if (!hasLettersOrDigits(d.shown)) continue;
                const double capitals = d.size * share;
                const bool pill = kPillLabels.contains(d.english);
                // The game's own language is held to the mark; a translation may be shrunk to fit its space.
                if (language == "en") {
                    EXPECT_GE(capitals, pill ? kSmallestPillCapitals : kSmallestCapitals)
                        << describe(d) << " has capitals " << capitals << " px tall";
                }
                if (capitals < smallest) {
                    smallest = capitals;
                    which = describe(d) + " in " + scene.name;
                }
                if (!pill && capitals < smallestBesidePills) {
                    smallestBesidePills = capitals;
                    whichBesidePills = describe(d) + " in " + scene.name;
                }
            }
        }
        tellSmallest(language, smallest, which);
        tellSmallest(language + " beside the pills", smallestBesidePills, whichBesidePills);
    }
}

TEST(TextSizes, NoSelectorCaptionReachesIntoItsArrowsAtAnyWindowSize) {
    const std::set<std::string> captions{"novice",    "EXPERT",   "MASTER",   "REMOVER",
                                         "COL. LIFE", "CHECKERS", "1 player", "2 players"};
    const player::Point arrows[] = {at::levelPrev,   at::levelNext,   at::variantPrev,
                                    at::variantNext, at::playersPrev, at::playersNext};
    struct Window {
        int width, height;
    };
    for (const Window window : {Window{512, 384}, Window{640, 480}, Window{800, 600}, Window{1024, 768}})
        for (const std::string& language : languagesAndEnglish()) {
            const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
            std::set<std::string> seen;
            for (const Scene& scene : scenes()) {
                if (scene.name != "board" && scene.name.rfind("selectors", 0) != 0) continue;
                SCOPED_TRACE(language + ", " + scene.name + ", " + std::to_string(window.width));
                std::vector<Box> arrowBoxes;
                const auto drawn =
                    drawScene(scene, catalogue, window.width, window.height, [&](MovieFixture& movie) {
                        const double scale = window.width / player::Stage::kWidth;
                        for (const player::Point p : arrows) {
                            const player::Button* button = movie.stage().buttonAt(p);
                            ASSERT_NE(button, nullptr);
                            const player::Rect r = button->stageTransform().apply(button->drawnBounds());
                            arrowBoxes.push_back({r.x * scale, r.y * scale, r.w * scale, r.h * scale});
                        }
                    });
                for (const Drawn& d : drawn) {
                    if (!captions.contains(d.english)) continue;
                    seen.insert(d.english);
                    for (const Box& arrow : arrowBoxes)
                        EXPECT_FALSE(d.ink.x < arrow.x + arrow.w && arrow.x < d.ink.x + d.ink.w &&
                                     d.ink.y < arrow.y + arrow.h && arrow.y < d.ink.y + d.ink.h)
                            << describe(d) << " reaches into the arrow at " << arrow.x << "," << arrow.y
                            << " " << arrow.w << "x" << arrow.h;
                }
            }
            EXPECT_EQ(seen, captions) << "every caption of the selectors is drawn";
        }
}

TEST(TextSizes, TheSplashSaysAKeyGoesOn) {
    for (const Scene& scene : scenes()) {
        if (!scene.onSplash) continue;
        bool said = false;
        for (const Drawn& d : drawScene(scene, nullptr, 512, 384))
            said = said || d.english == "Press any key";
        EXPECT_TRUE(said);
    }
}

} // namespace
} // namespace play_test
