// SPDX-License-Identifier: GPL-3.0-or-later
// Scores of every size shown whole and kept, played through the whole movie: a CHECKERS game that passes
// ten million and one that passes ten thousand million, on the counter, on GAME OVER, in TOP 10, in the
// saved text and in the published message; the top-ten screen turning through all nine tables; a name
// beyond ASCII kept, shown and published; and the panel's captions measured for contrast from the pixels.
#include "movie_fixture.hpp"

#include "movie/engine/score_display.hpp"
#include "movie/flow/crypto.hpp"
#include "movie/flow/publishing.hpp"
#include "movie/names.hpp"
#include "rules/board_text.hpp"
#include "rules/moves.hpp"
#include "rules/record.hpp"
#include "rules/replay.hpp"
#include "rules/score.hpp"
#include "rules/score_message.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace play_test {
namespace {

const char* const kLastMove = ".......\n.......\n.......\n.12....\n.......\n.......\n.......\n";

// A CHECKERS game whose score stands at `before` ends with the last move, worth 10 more.
void endCheckersGameAt(MovieFixture& movie, const std::string& before) {
    movie.finishSplash();
    movie.click(at::variantPrev); // REMOVER to CHECKERS, on a fresh deal: no question
    movie.settle();
    ASSERT_EQ(movie.game().board.variant, 3);
    movie.setBoard(kLastMove);
    movie.stage().SetVariable("_root.vScore1", before);
    movie.move(3, 1, 3, 3);
}

TEST(LongScores, ACheckersScorePastTenMillionAndPastTenThousandMillionShowsWholeEverywhere) {
    struct Case {
        std::string before, score, total;
    };
    const Case cases[] = {{"23915140", "23915150", "47830300"},
                          {"12345678900", "12345678910", "24691357820"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        MovieFixture movie(SaveFile{"Ann|", ""});
        endCheckersGameAt(movie, c.before);
        EXPECT_EQ(movie_tester::counterText(movie.root().resolveClip("SC1.SC")), c.score) << "the panel";
        ASSERT_TRUE(movie.waitForScreen("GO"));
        player::Clip* over = movie.overlay();
        EXPECT_EQ(movie_tester::counterText(over->childClip("SC")), c.score);
        EXPECT_EQ(movie_tester::counterText(over->childClip("BN")), c.score);
        EXPECT_EQ(movie_tester::counterText(over->childClip("TT")), c.total);
        movie.pressKey(player::keys::Enter); // closes GAME OVER as its button does
        ASSERT_TRUE(movie.waitForScreen("EN"));
        movie.click(at::nameOk);
        ASSERT_TRUE(movie.waitForScreen("TOP"));
        EXPECT_EQ(movie.overlay()->getVariable("S0").toString(), c.score) << "TOP 10";
        EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), "Ann");
        // The new entry is lit: CHECKERS (NOVICE), its first row.
        EXPECT_EQ(movie.overlay()->currentFrame(), 7);
        EXPECT_EQ(movie.overlay()->childClip(movie::names::TopHighlight)->currentFrame(),
                  movie::names::topHighlightFrame(0));
        movie.click(at::topPublish);
        ASSERT_EQ(movie.addresses.size(), 1u);
        EXPECT_EQ(
            movie.addresses[0].url,
            flow::scoreServiceAddress(kScoresSite, flow::Crypto(*flow::scoreMessage(c.score, 7, "Ann"))));
        movie.click(at::close);
        const std::string saved = movie.windowCommands().back().vTS;
        EXPECT_NE(saved.find("Ann|" + c.score + "|"), std::string::npos)
            << "the saved text keeps every digit";
    }
}

// The first legal move of a position, and what the rest of the game brings when every move is the first legal
// one (a CHECKERS move brings no new ball, so the rest is known).
struct Ahead {
    rules::Move move;
    rules::Score points;
    int movesLeft = 0; // this one included
};

Ahead firstMoveAhead(const rules::Position& board) {
    rules::Position p = board;
    Ahead ahead;
    for (bool first = true;; first = false) {
        rules::MoveList moves;
        rules::legalMoves(p, moves);
        if (moves.size == 0) return ahead;
        const rules::Outcome outcome = rules::play(p, moves.moves[0]);
        if (first) {
            ahead.move = moves.moves[0];
            ahead.points = outcome.points;
        }
        ++ahead.movesLeft;
    }
}

// The last text of that kind the host read back for a command.
std::string lastSent(MovieFixture& movie, std::string movie_tester::Command::*text) {
    const std::vector<movie_tester::Command> commands = movie.windowCommands();
    for (auto command = commands.rbegin(); command != commands.rend(); ++command)
        if (!((*command).*text).empty()) return (*command).*text;
    return {};
}

// "2.391x10^13", as a counter shows a number too long for it.
std::string inShort(const std::string& digits) {
    return digits.substr(0, 1) + "." + digits.substr(1, 3) + "x10^" + std::to_string(digits.size() - 1);
}

// A deal of CHECKERS played to its end through the movie, its score raised to 12,345,678,901,234,567,890 two
// moves before the end: past 10^16, so a double would round it. Every digit is in TOP 10, in the saved
// tables, in the kept game, in the game's record and in the published message; the counters, too narrow for
// twenty digits, say so in short.
TEST(LongScores, ACheckersScorePastTenToTheSixteenIsKeptWholeInEveryFileAndMessage) {
    MovieFixture movie(SaveFile{"Ann|", ""}, 2468);
    movie.finishSplash();
    movie.click(at::variantPrev); // REMOVER to CHECKERS, on a fresh deal: no question
    movie.settle();
    ASSERT_EQ(movie.game().board.variant, rules::kCheckers);
    const rules::Score raised("12345678901234567890");
    rules::Score score = 0;
    std::string keptAfterTheRaise;
    rules::Score afterTheRaise = 0;
    for (int moves = 0; moves < 100 && movie.screen().empty(); ++moves) {
        const Ahead ahead = firstMoveAhead(movie.game().board);
        ASSERT_GT(ahead.movesLeft, 0);
        if (ahead.movesLeft == 2) movie.stage().SetVariable("_root.vScore1", rules::scoreText(raised));
        const int columns = movie.game().board.columns;
        movie.move(ahead.move.from / columns, ahead.move.from % columns, ahead.move.to / columns,
                   ahead.move.to % columns);
        score = movie.game().score1;
        if (ahead.movesLeft == 2) {
            afterTheRaise = score;
            ASSERT_EQ(score, raised + ahead.points);
            keptAfterTheRaise = lastSent(movie, &movie_tester::Command::vGame);
        }
    }
    ASSERT_TRUE(movie.waitForScreen("GO")) << movie.screen();
    const std::string digits = rules::scoreText(score);
    ASSERT_EQ(digits.size(), 20u) << digits;
    EXPECT_EQ(digits.substr(0, 17), "12345678901234567") << "the last moves add a few hundred at most";

    // The game kept after the raised move ("tq.game") holds the score it had then, every digit.
    EXPECT_NE(keptAfterTheRaise.find("\nscore1 " + rules::scoreText(afterTheRaise) + "\n"), std::string::npos)
        << keptAfterTheRaise;

    EXPECT_EQ(movie_tester::counterText(movie.root().resolveClip("SC1.SC")), inShort(digits)) << "the panel";
    player::Clip* over = movie.overlay();
    EXPECT_EQ(movie_tester::counterText(over->childClip("SC")), inShort(digits));
    const rules::Score bonus = movie.game().bonus1;
    EXPECT_EQ(movie_tester::counterText(over->childClip("TT")), inShort(rules::scoreText(score + bonus)));
    movie.pressKey(player::keys::Enter);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    EXPECT_EQ(movie.overlay()->getVariable("S0").toString(), digits) << "TOP 10";
    EXPECT_EQ(movie.state().vScore.S[6 * 10], score) << "CHECKERS (NOVICE), first row";

    // The game's record holds the claimed score whole, and the rules' replay reads every digit of it back:
    // its moves do not make the raised score, so the record proves nothing and the entry goes in without one.
    rules::Record claimed = movie.game().record;
    claimed.score1 = score;
    const rules::RecordReading reading = rules::readRecord(rules::recordText(claimed));
    ASSERT_TRUE(reading.ok()) << reading.refusal;
    EXPECT_EQ(reading.record.score1, score);
    EXPECT_NE(rules::replay(claimed).reason.find("claims " + digits + " and 0 but"), std::string::npos)
        << rules::replay(claimed).reason;
    EXPECT_EQ(movie.state().vScore.R[6 * 10], "");
    EXPECT_NE(lastSent(movie, &movie_tester::Command::vTS).find("Ann|" + digits + "|"), std::string::npos)
        << "the entry is saved at once";

    // PUBLISH sends every digit, and the service's reader takes every digit back.
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    const std::optional<std::string> message = flow::scoreMessage(digits, 7, "Ann");
    ASSERT_TRUE(message);
    EXPECT_EQ(movie.addresses[0].url, flow::scoreServiceAddress(kScoresSite, flow::Crypto(*message), ""));
    const rules::score::Parsed parsed = rules::score::read(flow::Crypto(*message));
    ASSERT_EQ(parsed.fault, rules::score::Fault::none);
    EXPECT_EQ(parsed.message.score, score);
    EXPECT_EQ(parsed.message.table, 7);

    movie.click(at::close);
    EXPECT_NE(movie.windowCommands().back().vTS.find("Ann|" + digits + "|"), std::string::npos)
        << "the tables saved at the close keep every digit";
}

TEST(TopTen, ItsArrowsAndLeftRightTurnThroughAllNineTablesWithoutTouchingTheGame) {
    MovieFixture movie(SaveFile{"", tablesText(8, {{"Max", "999"}})});
    movie.finishSplash();
    movie.playAnyMove();
    movie.settle();
    const std::string board = rules::boardText(movie.game().board);
    const rules::Score score = movie.game().score1;
    movie.click(at::top);
    ASSERT_EQ(movie.screen(), "TOP");
    std::vector<int> frames{movie.overlay()->currentFrame()};
    for (int i = 0; i < 9; ++i) {
        movie.click(at::topNext);
        frames.push_back(movie.overlay()->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
    movie.pressKey(player::keys::Left);
    EXPECT_EQ(movie.overlay()->currentFrame(), 9);
    EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), "Max");
    EXPECT_EQ(movie.overlay()->getVariable("S0").toString(), "999");
    movie.pressKey(player::keys::Right);
    EXPECT_EQ(movie.overlay()->currentFrame(), 1);
    EXPECT_EQ(movie.overlay()->getVariable("S0").toString(), "");
    movie.click(at::topClose);
    movie.tick(3);
    EXPECT_EQ(movie.screen(), "");
    EXPECT_EQ(rules::boardText(movie.game().board), board) << "the game goes on as it was";
    EXPECT_EQ(movie.game().score1, score);
    EXPECT_EQ(movie.game().board.variant, 1);
    EXPECT_EQ(movie.game().level, 1);
}

TEST(NameEntry, AngstromIsKeptShownInTopTenAndPublishedAsItsLatinOneCodes) {
    const std::string name = "\xC3\x85ngstr\xC3\xB6m"; // "Ångström": Å is 0xC5, ö 0xF6
    MovieFixture movie(SaveFile{"Ann|", ""});
    movie.finishSplash();
    movie.setBoard(kLastMove);
    movie.move(3, 1, 3, 3);
    ASSERT_TRUE(movie.waitForScreen("GO"));
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    EXPECT_EQ(movie.overlay()->getVariable("vName").toString(), "Ann") << "the last name used";
    movie.type(name);
    EXPECT_EQ(movie.overlay()->getVariable("vNote").toString(), "") << "nothing was left out";
    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    EXPECT_EQ(movie.overlay()->getVariable("N0").toString(), name);
    movie.click(at::topPublish);
    ASSERT_EQ(movie.addresses.size(), 1u);
    // The message's name field carries one code per character, each below 256: Å 197, ö 246.
    const std::string message = *flow::scoreMessage("10", 1, name);
    EXPECT_EQ(movie.addresses[0].url, flow::scoreServiceAddress(kScoresSite, flow::Crypto(message)));
    const std::u32string codes = player::utf8ToCodePoints(message);
    EXPECT_NE(codes.find(char32_t{197}), std::u32string::npos);
    EXPECT_NE(codes.find(char32_t{246}), std::u32string::npos);
    EXPECT_EQ(flow::Crypto(message).size(), 3 * (codes.size() + 2));
    movie.click(at::topClose);
    movie.click(at::close);
    EXPECT_EQ(movie.windowCommands().back().vNS.rfind(name + "|", 0), 0u) << "the name memory keeps it first";
}

// WCAG's relative luminance of an sRGB colour and the contrast ratio of two.
double luminance(const movie_tester::Rgb& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(const movie_tester::Rgb& a, const movie_tester::Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The darkest pixel inside a box of the stage: the middle copy of a caption's strokes.
movie_tester::Rgb darkest(const player::SurfacePtr& image, double left, double top, double right,
                          double bottom, double scale) {
    movie_tester::Rgb best(255, 255, 255);
    for (double y = top; y < bottom; y += 0.25)
        for (double x = left; x < right; x += 0.25) {
            const movie_tester::Rgb p = movie_tester::probe(image, {x * scale, y * scale});
            if (luminance(p) < luminance(best)) best = p;
        }
    return best;
}

TEST(Readability, TheScoreCaptionAndDigitsStandOutFromThePanelForWcagAA) {
    MovieFixture movie;
    movie.finishSplash();
    engine::ShowScore(movie.root().resolveClip("SC1.SC"), "8888888");
    movie.pointAt({5, 370});
    const double scale = 2;
    const player::SurfacePtr image = movie_tester::draw(movie.stage(), 1000, 750);
    const movie_tester::Rgb panel = movie_tester::probe(image, {370 * scale, 90 * scale});
    EXPECT_EQ(panel, movie_tester::Rgb(0x999999));
    // "SCORE" stands over x 410..472 with its baseline at 55.9; the digits from 385 to 490 around y 75.
    const movie_tester::Rgb caption = darkest(image, 412, 44, 470, 55, scale);
    const movie_tester::Rgb digits = darkest(image, 386, 70, 489, 80, scale);
    const double captionRatio = contrast(caption, panel), digitsRatio = contrast(digits, panel);
    std::printf("contrast against the panel: SCORE %.2f, digits %.2f\n", captionRatio, digitsRatio);
    EXPECT_GE(captionRatio, 4.5);
    EXPECT_GE(digitsRatio, 4.5);
}

} // namespace
} // namespace play_test
