// SPDX-License-Identifier: GPL-3.0-or-later
// The game in every shipped language, drawn at the smallest window (512 x 384) with the picture cache off,
// so that every text's ink is measured where it lands: each text the game draws is in each catalogue, each
// text that has a space to keep to stays inside it, and no two texts of one picture overlap.
#include "translated_scenes.hpp"

#include "movie/presentation/library.hpp"
#include "movie/presentation/looks.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace play_test {
namespace {

using Drawn = presentation::LetteringBox::Drawn;
using Box = presentation::LetteringBox::Box;

constexpr int kWidth = 512, kHeight = 384;
// Ink is measured on unhinted outlines: a quarter of a pixel is rounding, not a fault.
constexpr double kSlack = 0.25;

bool hasLetters(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

bool inside(const Box& ink, const Box& room) {
    return ink.x >= room.x - kSlack && ink.y >= room.y - kSlack &&
           ink.x + ink.w <= room.x + room.w + kSlack && ink.y + ink.h <= room.y + room.h + kSlack;
}

bool overlap(const Box& a, const Box& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

std::string describe(const Drawn& d) {
    return "\"" + d.shown + "\" (" + d.english + ") at " + std::to_string(d.ink.x) + "," +
           std::to_string(d.ink.y) + " " + std::to_string(d.ink.w) + "x" + std::to_string(d.ink.h);
}

// Every text drawn in each scene of the movie, in the language of `catalogue`.
std::vector<std::pair<std::string, std::vector<Drawn>>> drawnTexts(const i18n::CataloguePtr& catalogue) {
    std::vector<std::pair<std::string, std::vector<Drawn>>> out;
    for (const Scene& scene : scenes())
        out.emplace_back(scene.name, drawScene(scene, catalogue, kWidth, kHeight));
    return out;
}

class Translations : public ::testing::TestWithParam<std::string> {};

TEST_P(Translations, EveryTextIsTranslatedAndFitsItsSpaceAtTheSmallestSize) {
    const std::string& language = GetParam();
    const i18n::CataloguePtr catalogue = language == "en" ? nullptr : builtCatalogue(language);
    ASSERT_TRUE(language == "en" || catalogue);
    for (const auto& [scene, drawn] : drawnTexts(catalogue)) {
        SCOPED_TRACE(language + ", " + scene);
        EXPECT_FALSE(drawn.empty());
        for (const Drawn& d : drawn) {
            // A catalogue gives the text itself back only when it lacks it (a translation equal to the
            // English text is a copy of it).
            // The splash's balls carry one letter each of the game's name, which stays as it is.
            if (catalogue && hasLetters(d.english) && d.english.size() > 1) {
                EXPECT_NE(catalogue->lookUp(d.english.c_str()), d.english.c_str())
                    << "the " << language << " catalogue lacks \"" << d.english << "\"";
            }
            if (d.room) {
                EXPECT_TRUE(inside(d.ink, *d.room)) << describe(d) << " leaves its space " << d.room->x << ","
                                                    << d.room->y << " " << d.room->w << "x" << d.room->h;
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                if (!drawn[i].group.empty() && drawn[i].group == drawn[j].group) {
                    EXPECT_FALSE(overlap(drawn[i].ink, drawn[j].ink))
                        << describe(drawn[i]) << " overlaps " << describe(drawn[j]);
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Translations, ::testing::ValuesIn(languagesAndEnglish()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Translations, EveryCatalogueHoldsEveryTextOfTheTemplate) {
    // The template lists every text marked in the sources, the desktop entry and the metainfo; a text
    // the drawing never reaches (the desktop entry's) is checked here.
    std::ifstream pot(std::filesystem::path(TARVEL_SOURCE_FOLDER) / "po" / "tarvel.pot");
    std::vector<std::string> texts;
    std::string line, current;
    bool inId = false;
    auto unquote = [](const std::string& quoted) {
        std::string out;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 2 < quoted.size()) {
                ++i;
                out += quoted[i] == 'n' ? '\n' : quoted[i];
            } else {
                out += quoted[i];
            }
        }
        return out;
    };
    while (std::getline(pot, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            current = unquote(line.substr(6));
            inId = true;
        } else if (inId && line.rfind("\"", 0) == 0) {
            current += unquote(line);
        } else if (inId) {
            if (!current.empty()) texts.push_back(current);
            inId = false;
        }
    }
    ASSERT_GT(texts.size(), 20u);
    for (const std::string& language : shippedLanguages()) {
        const i18n::CataloguePtr catalogue = builtCatalogue(language);
        ASSERT_TRUE(catalogue);
        for (const std::string& text : texts)
            EXPECT_NE(catalogue->lookUp(text.c_str()), text.c_str())
                << "the " << language << " catalogue lacks \"" << text << "\"";
    }
}

} // namespace
} // namespace play_test
