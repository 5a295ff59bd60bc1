// The publish button of the top-ten screen: the table's first row goes, encoded, to the score
// service in the browser window "_top"; nothing goes for an empty table.
#include "movie_fixture.hpp"

#include <gtest/gtest.h>

namespace screens_test {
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

} // namespace
} // namespace screens_test
