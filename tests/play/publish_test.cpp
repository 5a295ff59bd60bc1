// SPDX-License-Identifier: GPL-3.0-or-later
// The publish button of the top-ten screen: the table's first row goes, encoded, to the score
// service in the browser window "_top"; nothing goes for an empty table.
#include "movie_fixture.hpp"

#include "movie/commands.hpp"
#include "movie/flow/crypto.hpp"
#include "movie/flow/overlays.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/flow/score_tables.hpp"
#include "rules/board_text.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"

#include <gtest/gtest.h>

namespace play_test {
namespace {

const std::string kService = "https://scores.test/cgi-bin/gameres.pl?e=";

TEST(Publish, EmptyTableSendsNothing) {
    MovieFixture movie;
    movie.finishSplash();
    movie.click(at::top);
    ASSERT_EQ(movie.screen(), "TOP");
    movie.click(at::topPublish);
    EXPECT_TRUE(movie.addresses.empty());
    EXPECT_EQ(movie.screen(), "TOP") << "publishing leaves the screen open";
}

TEST(Publish, WithNoServiceSetTheHostIsAskedToSaySoAndNothingIsOpened) {
    MovieFixture movie(SaveFile{"", tablesText(0, {{"Ann", "1230"}})});
    movie.root().setVariable(movie::names::ScoresSite, player::Value(std::string()));
    movie.finishSplash();
    movie.click(at::top);
    movie.click(at::topPublish);
    EXPECT_TRUE(movie.addresses.empty());
    ASSERT_FALSE(movie.windowCommands().empty());
    EXPECT_EQ(movie.windowCommands().back().code, movie::commands::text(movie::commands::NoScoresSite));
    EXPECT_EQ(movie.screen(), "TOP") << "the table stays on show behind the message";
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

// The table published is the one on show, whichever the screen's arrows turned to and whatever the
// selectors chose meanwhile.
TEST(Publish, TheTableOnShowIsPublished) {
    MovieFixture movie(SaveFile{"", tablesText(3, {{"Zoe", "77"}})});
    movie.finishSplash();
    movie.click(at::top);
    movie.click(at::variantNext); // COLOR LIFE: a new game beneath, the table on show stays
    ASSERT_EQ(movie.game().board.variant, 2);
    ASSERT_EQ(movie.screen(), "TOP");
    movie.click(at::topPublish);
    EXPECT_TRUE(movie.addresses.empty()) << "REMOVER (NOVICE) is empty";
    for (int i = 0; i < 3; ++i)
        movie.click(at::topNext);
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    // The message "77\t4\tZoe\tkro\texe" encoded: the first row of COLOR LIFE (NOVICE), table 4.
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

namespace play_test {
namespace {

// A whole game played with clicks to its end, its score entered and published: the address carries the
// message as it always has, and beside it the game's record, which the rules alone replay to that score.
TEST(Publish, AWholeGamePlayedByClicksGoesWithItsRecord) {
    MovieFixture movie(std::nullopt, 2468);
    movie.finishSplash();
    for (int moves = 0; moves < 400 && movie.screen().empty(); ++moves) {
        movie.playAnyMove();
        movie.settle();
    }
    ASSERT_TRUE(movie.waitForScreen(flow::kGameOverName)) << movie.screen();
    const rules::Score score = movie.game().score1;
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen(flow::kNameEntryName)) << movie.screen();
    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen(flow::kTopName)) << movie.screen();
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    const std::string url = movie.addresses[0].url;
    // The message of the table's first row, which is this game's, as the seed's address carries it.
    ASSERT_EQ(movie.state().vScore.S[0], score);
    const std::optional<std::string> message = flow::scoreMessage(
        rules::scoreText(score), 1, flow::publishedName(movie.overlay()->getVariable("N0").toString()));
    ASSERT_TRUE(message);
    const std::string expected = kService + flow::Crypto(*message) + "&r=";
    ASSERT_EQ(url.substr(0, expected.size()), expected) << url;
    const std::string record = url.substr(expected.size());
    EXPECT_EQ(rules::checkPublished(record, 1, score), "") << record;
    EXPECT_EQ(rules::replay(rules::readRecord(record).record).score1, score);
}

// The D key deals the day's daily deal: the same board for two runs of other seeds, another the next day,
// and the board says so; D again goes back to fresh deals.
TEST(DailyDeal, TheDKeyDealsTheDaysBoardAndTheBoardSaysSo) {
    auto dailyBoard = [](std::uint64_t seed, std::int64_t now, std::string* shown = nullptr) {
        MovieFixture movie(std::nullopt, seed);
        movie.movie().flow().setClock([now] { return now; });
        movie.finishSplash();
        movie.pressKey('D');
        movie.settle();
        if (shown) *shown = movie.root().getVariable(movie::names::DailyText).toString();
        EXPECT_NE(movie.game().record.dailyDate, 0);
        return rules::boardText(movie.game().board);
    };
    const std::int64_t dec17 = 20804LL * 86400 + 3600;
    std::string shown;
    EXPECT_EQ(dailyBoard(1, dec17, &shown), dailyBoard(99, dec17 + 80000));
    EXPECT_EQ(shown, "DAILY DEAL 2026-12-17");
    EXPECT_NE(dailyBoard(1, dec17), dailyBoard(1, dec17 + 86400));

    MovieFixture movie(std::nullopt, 5);
    movie.finishSplash();
    movie.pressKey('D');
    movie.settle();
    movie.pressKey('D');
    movie.settle();
    EXPECT_EQ(movie.game().record.dailyDate, 0);
    EXPECT_EQ(movie.root().getVariable(movie::names::DailyText).toString(), "");
}

// The help's last page has a check box for the same: it shows whether the deals are the day's, and a click
// closes the help and deals the day's board, or goes back to fresh deals.
TEST(DailyDeal, TheHelpsCheckBoxDealsItTooAndShowsItIsOn) {
    MovieFixture movie(std::nullopt, 3);
    movie.finishSplash();
    const auto dailyFromHelp = [&movie] {
        movie.click(at::help);
        movie.click(at::helpPrev); // round to the last page
        ASSERT_EQ(movie.screen(), "HLP");
        movie.click(at::helpDaily);
        movie.settle();
        EXPECT_EQ(movie.screen(), "");
    };
    dailyFromHelp();
    EXPECT_NE(movie.game().record.dailyDate, 0);
    EXPECT_TRUE(movie.root().getVariable(movie::names::DailyOption).toBool());
    dailyFromHelp();
    EXPECT_EQ(movie.game().record.dailyDate, 0);
    EXPECT_FALSE(movie.root().getVariable(movie::names::DailyOption).toBool());
}

} // namespace
} // namespace play_test
