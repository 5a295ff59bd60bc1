// SPDX-License-Identifier: GPL-3.0-or-later
// The publish button of the top-ten screen: the table's first row goes, encoded, to the score
// service in the browser window "_top"; nothing goes for an empty table.
#include "movie_fixture.hpp"

#include "movie/flow/crypto.hpp"

#include <gtest/gtest.h>

namespace play_test {
namespace {

const std::string kService = "https://scores.tarvel.example/cgi-bin/gameres.pl?e=";

TEST(Publish, EmptyTableSendsNothing) {
    MovieFixture movie;
    movie.finishSplash();
    movie.click(at::top);
    ASSERT_EQ(movie.screen(), "TOP");
    movie.click(at::topPublish);
    EXPECT_TRUE(movie.addresses.empty());
    EXPECT_EQ(movie.screen(), "TOP") << "publishing leaves the screen open";
}

TEST(Publish, EmptyNameGoesAsAnonimousAndShowsSoWhileTheTableKeepsIt) {
    MovieFixture movie(SaveFile{"", tablesText(0, {{"", "1230"}, {"Bob", "20"}})});
    movie.finishSplash();
    movie.click(at::top);
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    // The message "1230\t1\tAnonimous\tkro\texe" encoded.
    EXPECT_EQ(movie.addresses[0].url,
              kService + "095212135003001003057056056072047001001007004002026006122098025029102108029029");
    EXPECT_EQ(movie.addresses[0].window, "_top");
    EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), "Anonimous");
    EXPECT_EQ(movie.state().vScore.N[0], "");
}

TEST(Publish, TableNumberFollowsTheVariantAtTheMomentOfRelease) {
    MovieFixture movie(SaveFile{"", tablesText(0, {{"Zoe", "77"}})});
    movie.finishSplash();
    movie.click(at::top);
    movie.click(at::variantNext); // COLOR LIFE: a new game beneath, the table on show stays
    ASSERT_EQ(movie.game().vGType, 2);
    ASSERT_EQ(movie.screen(), "TOP");
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    // The message "77\t4\tZoe\tkro\texe" encoded: the first row of the table on show, table 4.
    EXPECT_EQ(movie.addresses[0].url, kService + "191060137000062061061083053010108098025029102108029029");
}

TEST(Publish, CharactersTheServiceCannotReadGoAsQuestionMarksWhileTheTableKeepsTheName) {
    // "Žofie 中" from a hand-made save file: Ž is U+017D and 中 U+4E2D, codes of more than three digits.
    // "é" (U+00E9) still fits three digits and goes as it is.
    const std::string name = "\xC5\xBD"
                             "ofi\xC3\xA9 \xE4\xB8\xAD";
    MovieFixture movie(SaveFile{"", tablesText(0, {{name, "77"}})});
    movie.finishSplash();
    movie.click(at::top);
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    // The message "77\t1\t?ofi\xC3\xA9 ?\tkro\texe": three digits for each of its 20 characters and the
    // two checksums.
    const std::string sent = "77\t1\t?ofi\xC3\xA9 ?\tkro\texe";
    EXPECT_EQ(movie.addresses[0].url, kService + flow::Crypto(sent));
    EXPECT_EQ(movie.addresses[0].url.size(), kService.size() + 3 * (20 + 2));
    EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), name);
    EXPECT_EQ(movie.state().vScore.N[0], name);
}

TEST(TopTen, AVariantOrLevelOutsideTheGameShowsEmptyRowsInsteadOfCrashing) {
    for (auto [variable, value] : {std::pair{"_root.vLevel", "99999"},
                                   {"_root.vGType", "7"},
                                   {"_root.vLevel", "-3"},
                                   {"_root.vGType", "0"}}) {
        MovieFixture movie(SaveFile{"", tablesText(0, {{"Zoe", "77"}})});
        movie.finishSplash();
        movie.stage().SetVariable(variable, value);
        movie.click(at::top);
        ASSERT_EQ(movie.screen(), "TOP") << variable << " " << value;
        EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), "") << variable << " " << value;
        EXPECT_EQ(movie.overlay()->getVariable("S0").toString(), "") << variable << " " << value;
        movie.click(at::topPublish);
        EXPECT_TRUE(movie.addresses.empty()) << variable << " " << value;
        movie.click(at::topClose);
        EXPECT_EQ(movie.screen(), "");
    }
}

} // namespace
} // namespace play_test
