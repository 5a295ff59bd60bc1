// SPDX-License-Identifier: GPL-3.0-or-later
// Readable at every window size, measured from the drawing: at the smallest window (512 x 384) every text
// of every scene, in English and in each shipped language, has capitals at least 9 pixels tall (the
// smallest of each language is told), and every pill button's label stays inside the pill's bezel; at
// each of the four window sizes no selector's caption reaches into the drawing of its arrow buttons.
#include "translated_scenes.hpp"

#include "player/button.hpp"
#include "player/stage.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace play_test {
namespace {

using Drawn = presentation::LetteringBox::Drawn;
using Box = presentation::LetteringBox::Box;

// The least height allowed for capitals, in device pixels at 512 x 384. A text's capital height is
// taken as its size times the share that capitalShare measures.
constexpr double kSmallestCapitals = 9;

// True for any ASCII letter or digit and for any byte of 0x80 or above. Every text with non-ASCII
// characters therefore counts, while texts of only spaces or punctuation, and the empty string,
// are skipped.
bool hasLettersOrDigits(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalnum(c) || c >= 0x80) return true;
    return false;
}

// Gives the shown text, its English source and its ink box in device pixels, for failure messages
// and the printed record.
std::string describe(const Drawn& d) {
    return "\"" + d.shown + "\" (" + d.english + ") at " + std::to_string(d.ink.x) + "," +
           std::to_string(d.ink.y) + " " + std::to_string(d.ink.w) + "x" + std::to_string(d.ink.h);
}

// The smallest capitals of the scenes at 512 x 384 in `language`, told for the record.
void tellSmallest(const std::string& language, double smallest, const std::string& which) {
    // When no text was measured, smallest is still 1e9 and which is empty, and both are printed as
    // they are.
    std::printf("%s: smallest capitals at 512 x 384 %.2f px, %s\n", language.c_str(), smallest,
                which.c_str());
}

// True when any byte is 0xD0 or 0xD1. Such texts are measured with the second share taken in the
// first test rather than the default one.
bool hasCyrillic(const std::string& text) {
    for (unsigned char c : text)
        if (c == 0xD0 || c == 0xD1) return true;
    return false;
}

TEST(TextSizes, EveryTextAtTheSmallestWindowHasCapitalsAtLeastNinePixelsTallInEveryLanguage) {
    // Capital height as a share of font size, for the default capital and for the capital given
    // here. The bounds check that the measure is sane. For example, size 14 at a share of 0.7
    // gives 9.8 px, which passes, while size 12 gives 8.4 px, which fails.
    const double latin = capitalShare(), cyrillic = capitalShare("\xD0\x9D");
    ASSERT_GT(latin, 0.5);
    ASSERT_LT(latin, 0.9);
    ASSERT_GE(cyrillic, latin) << "the fallback face's capitals are the taller";
    for (const std::string& language : languagesAndEnglish()) {
        // English runs with no catalogue; each other language runs with its built .mo catalogue.
        const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
        double smallest = 1e9, smallestLabel = 1e9;
        std::string which, whichLabel;
        for (const Scene& scene : scenes()) {
            SCOPED_TRACE(language + ", " + scene.name);
            for (const Drawn& d : drawScene(scene, catalogue, 512, 384)) {
                if (!hasLettersOrDigits(d.shown)) continue;
                // Texts with the bytes tested by hasCyrillic use the larger share, so they are not
                // measured against the default capital.
                const double capitals = d.size * (hasCyrillic(d.shown) ? cyrillic : latin);
                EXPECT_GE(capitals, kSmallestCapitals)
                    << describe(d) << " has capitals " << capitals << " px tall";
                if (capitals < smallest) {
                    smallest = capitals;
                    which = describe(d) + " in " + scene.name;
                }
                // Labels of pill buttons belong to lettering groups starting "pill|", and their
                // smallest capitals are told separately.
                if (d.group.rfind("pill|", 0) == 0 && capitals < smallestLabel) {
                    smallestLabel = capitals;
                    whichLabel = describe(d) + " in " + scene.name;
                }
            }
        }
        tellSmallest(language, smallest, which);
        tellSmallest(language + ", the pill buttons' labels", smallestLabel, whichLabel);
    }
}

// A pill button's bezel as drawn at 512 x 384: the oval inside its 2-pixel rim, in device pixels.
struct Bezel {
    // Centre and half axes in device pixels. holds is the ellipse test with the boundary included:
    // a point at (cx + rx, cy) gives dx = 1 and is held.
    double cx, cy, rx, ry;
    bool holds(double x, double y) const {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    }
};

// Walks the display tree depth first, descending into every child clip, and adds one bezel per
// button that is wider than tall; children of any other kind are passed over.
void collectBezels(const player::Clip& clip, double scale, std::vector<Bezel>& out) {
    for (const player::DisplayObjectPtr& child : clip.children()) {
        if (child->kind() == player::DisplayObject::Kind::Clip) {
            collectBezels(static_cast<const player::Clip&>(*child), scale, out);
        } else if (child->kind() == player::DisplayObject::Kind::Button) {
            const auto& button = static_cast<const player::Button&>(*child);
            // The hit area's bounds in stage coordinates, multiplied by scale below to give device
            // pixels.
            const player::Rect r = button.stageTransform().apply(button.hitArea().bounds());
            // Pills are wider than tall; round buttons are discs.
            if (r.w <= r.h) continue;
            // The 2-unit rim grows with the button's own horizontal scale and with the window
            // scale, and is taken off both half axes.
            const double rim = 2 * button.stageTransform().sx * scale;
            out.push_back({(r.x + r.w / 2) * scale, (r.y + r.h / 2) * scale, r.w / 2 * scale - rim,
                           r.h / 2 * scale - rim});
        }
    }
}

TEST(TextSizes, EveryPillLabelStaysInsideItsBezelInEveryLanguage) {
    // Device pixels per stage unit at the smallest window.
    constexpr double kScale = 512 / player::Stage::kWidth;
    for (const std::string& language : languagesAndEnglish()) {
        const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
        int labels = 0;
        for (const Scene& scene : scenes()) {
            SCOPED_TRACE(language + ", " + scene.name);
            std::vector<Bezel> bezels;
            // The bezels are collected once the scene is reached, before the draw whose texts are
            // returned.
            const auto drawn = drawScene(scene, catalogue, 512, 384, [&bezels](MovieFixture& movie) {
                collectBezels(movie.root(), kScale, bezels);
            });
            for (const Drawn& d : drawn) {
                if (d.group.rfind("pill|", 0) != 0) continue;
                ++labels;
                const double cx = d.ink.x + d.ink.w / 2, cy = d.ink.y + d.ink.h / 2;
                // The first bezel holding the label's centre is taken as the label's pill. All
                // four corners of the label's ink box must then lie inside that same oval.
                const auto bezel = std::find_if(bezels.begin(), bezels.end(),
                                                [&](const Bezel& b) { return b.holds(cx, cy); });
                ASSERT_NE(bezel, bezels.end()) << describe(d) << " stands on no pill";
                for (const double x : {d.ink.x, d.ink.x + d.ink.w})
                    for (const double y : {d.ink.y, d.ink.y + d.ink.h})
                        EXPECT_TRUE(bezel->holds(x, y))
                            << describe(d) << " reaches the bezel at " << x << "," << y;
            }
        }
        // At least one pill label must be drawn in each language, so the test cannot pass on
        // nothing.
        EXPECT_GT(labels, 0);
    }
}

TEST(TextSizes, NoSelectorCaptionReachesIntoItsArrowsAtAnyWindowSize) {
    // Every English caption the three selectors show across the board and selectors scenes; seen
    // must end equal to this set.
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
                // Only the board, selectors-1 and selectors-2 scenes are used; between them they
                // show each selector at three successive positions.
                if (scene.name != "board" && scene.name.rfind("selectors", 0) != 0) continue;
                SCOPED_TRACE(language + ", " + scene.name + ", " + std::to_string(window.width));
                std::vector<Box> arrowBoxes;
                const auto drawn =
                    drawScene(scene, catalogue, window.width, window.height, [&](MovieFixture& movie) {
                        const double scale = window.width / player::Stage::kWidth;
                        for (const player::Point p : arrows) {
                            const player::Button* button = movie.stage().buttonAt(p);
                            ASSERT_NE(button, nullptr);
                            // The arrows' drawn bounds, not their hit areas, scaled to device
                            // pixels of this window.
                            const player::Rect r = button->stageTransform().apply(button->drawnBounds());
                            arrowBoxes.push_back({r.x * scale, r.y * scale, r.w * scale, r.h * scale});
                        }
                    });
                for (const Drawn& d : drawn) {
                    if (!captions.contains(d.english)) continue;
                    seen.insert(d.english);
                    // The overlap test uses strict inequalities, so boxes that only share an edge
                    // do not count: ink ending at x = 100 beside an arrow starting at x = 100
                    // passes.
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
        // Only English is checked, on every splash scene, by the text's English source.
        bool said = false;
        for (const Drawn& d : drawScene(scene, nullptr, 512, 384))
            said = said || d.english == "Press any key";
        EXPECT_TRUE(said);
    }
}

} // namespace
} // namespace play_test
