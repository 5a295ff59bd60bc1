// SPDX-License-Identifier: GPL-3.0-or-later
// A game kept between runs: the text the movie hands the host after every settled move and on close,
// taken back after the splash of the next run at every kind of point of a game, and play going on
// from it exactly as it would have without the restart; the moments the kept game is forgotten; and
// a kept text the movie cannot read.
#include "movie_fixture.hpp"

#include "movie/flow/game_record.hpp"
#include "rules/board_text.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace play_test {
namespace {

// Builds the record from the live game together with the movie's random generator, so two records
// match only if the deals still to come match as well.
flow::GameRecord recordOf(MovieFixture& m) {
    return flow::recordOf(m.game(), m.movie().random());
}

// Compares field by field rather than as whole records, so a failure names the part that differs:
// the position, the journal that undo draws on, the colour supply with its cursor, the random
// state and the record.
void expectSameGame(const flow::GameRecord& a, const flow::GameRecord& b) {
    EXPECT_EQ(a.variant, b.variant);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.players, b.players);
    EXPECT_EQ(a.turn, b.turn);
    EXPECT_EQ(a.score1, b.score1);
    EXPECT_EQ(a.score2, b.score2);
    EXPECT_EQ(a.chain, b.chain);
    EXPECT_EQ(a.chainCell, b.chainCell);
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.journal.taken, b.journal.taken);
    EXPECT_EQ(a.journal.put, b.journal.put);
    EXPECT_EQ(a.journal.undoneTaken, b.journal.undoneTaken);
    EXPECT_EQ(a.journal.undonePut, b.journal.undonePut);
    EXPECT_EQ(a.journal.points, b.journal.points);
    EXPECT_EQ(a.journal.newBallCell, b.journal.newBallCell);
    EXPECT_EQ(a.journal.lastLanding, b.journal.lastLanding);
    EXPECT_EQ(a.journal.chain, b.journal.chain);
    EXPECT_EQ(a.supply.colours, b.supply.colours);
    EXPECT_EQ(a.supply.cursor, b.supply.cursor);
    EXPECT_EQ(a.random, b.random);
    EXPECT_EQ(a.record, b.record);
}

// What the panel shows of a game: the selectors, the score panels and the turn markers.
struct Panel {
    // Every int here is the current frame of a clip, as panelOf reads it.
    int level, variant, players, panel1, panel2;
    // Set by panelOf from SC2 being visible and on its first frame.
    bool backOffered;
    long counter1, counter2;
    bool operator==(const Panel&) const = default;
};

// Level comes from clip L, variant and players from the clips placed at 18 and 60, panels from SC1
// and SC2, and the counters from their SC children, so the comparison covers what is shown rather
// than what the rules hold.
Panel panelOf(MovieFixture& m) {
    player::Clip* sc2 = m.root().childClip("SC2");
    return {m.root().childClip("L")->currentFrame(),
            m.placedAt(18)->currentFrame(),
            m.placedAt(60)->currentFrame(),
            m.root().childClip("SC1")->currentFrame(),
            sc2->currentFrame(),
            sc2->visible() && sc2->currentFrame() == 1,
            MovieFixture::counterValue(m.root().resolveClip("SC1.SC")),
            MovieFixture::counterValue(m.root().resolveClip("SC2.SC"))};
}

using Steps = std::function<void(MovieFixture&)>;

void anyMoves(MovieFixture& m, int moves) {
    // Stops as soon as any screen opens, so asking for more moves than the game has left never
    // clicks under an overlay; settling after each move lets the next one start from a still
    // board.
    for (int i = 0; i < moves && m.screen().empty(); ++i) {
        m.playAnyMove();
        m.settle();
    }
}

// Reach leads to a point in a game; goOn is then run once on each of the two movies, and they must
// agree afterwards.
struct Point_ {
    const char* what;
    Steps reach; // from a movie just past its splash
    Steps goOn;  // played from the point on, with and without the restart
};

TEST(Resume, AGameComesBackWhereItStoodAndGoesOnAsWithoutTheRestart) {
    // Seven lines of seven; the two dots, both on the third line, are the cells the two chain
    // moves land on.
    const std::string chainBoard = "1234561\n2345612\n12.3.56\n4561234\n5612345\n6123456\n1234561";
    const Point_ points[] = {
        {"after a move", [](MovieFixture& m) { anyMoves(m, 1); }, [](MovieFixture& m) { anyMoves(m, 4); }},
        {"after an undo",
         [](MovieFixture& m) {
             anyMoves(m, 2);
             // The same spot the BACK case clicks below, taking back the second of the two moves.
             m.click({430, 119});
             m.settle();
         },
         [](MovieFixture& m) { anyMoves(m, 4); }},
        {"BACK right after the restart", [](MovieFixture& m) { anyMoves(m, 3); },
         [](MovieFixture& m) {
             m.click({430, 119});
             m.settle();
             anyMoves(m, 2);
         }},
        {"CHECKERS in the middle of a chain",
         [&chainBoard](MovieFixture& m) {
             m.click(at::variantNext);
             m.click(at::variantNext);
             m.settle();
             m.setBoard(chainBoard);
             m.move(2, 0, 2, 2);
             // One jump on this board brings the chain to 30, so the kept text must carry a chain
             // in progress.
             ASSERT_EQ(m.game().board.chain, 30);
         },
         [](MovieFixture& m) {
             m.move(2, 2, 2, 4); // the same ball again: its chain goes on at 30
             anyMoves(m, 3);
         }},
        {"COLOR LIFE after a new ball",
         [](MovieFixture& m) {
             m.click(at::variantNext);
             m.settle();
             // Until a move over one ball has brought a new one: the count stays.
             for (int moves = 0; moves < 20; ++moves) {
                 const int before = m.ballsOnBoard();
                 anyMoves(m, 1);
                 if (m.ballsOnBoard() == before) return;
             }
             // Twenty moves that each added a ball mean the point was never reached, and the case
             // fails rather than going on from the wrong point.
             FAIL() << "no move brought a new ball";
         },
         [](MovieFixture& m) { anyMoves(m, 6); }},
        {"two players, the second to move",
         [](MovieFixture& m) {
             m.click(at::playersNext);
             m.settle();
             anyMoves(m, 1);
             // One move by the first player hands the turn over, so the kept text holds a game
             // whose second player is to move.
             ASSERT_EQ(m.game().turn, 2);
         },
         [](MovieFixture& m) { anyMoves(m, 3); }},
        {"on the 11x11 board",
         [](MovieFixture& m) {
             m.click(at::levelNext);
             m.click(at::levelNext);
             m.settle();
             anyMoves(m, 2);
         },
         [](MovieFixture& m) { anyMoves(m, 3); }},
    };
    for (const Point_& point : points) {
        SCOPED_TRACE(point.what);
        MovieFixture first(std::nullopt, 7);
        first.finishSplash();
        point.reach(first);
        // The text is handed over only once the board has settled, so the ticks come before the
        // kept text is checked.
        first.tick(2);
        ASSERT_TRUE(first.keptGame.has_value());
        const flow::GameRecord atPoint = recordOf(first);
        EXPECT_EQ(*first.keptGame, flow::writeGameRecord(atPoint)) << "kept as soon as the board settled";
        const Panel panel = panelOf(first);

        // A different seed shows that the resumed game draws on the random state in the kept text,
        // not on the run's seed.
        MovieFixture next(std::nullopt, 1234); // another run: another seed
        next.savedGame = *first.keptGame;
        next.finishSplash();
        EXPECT_EQ(next.refusedGame, "");
        expectSameGame(recordOf(next), atPoint);
        // The resumed game waits for a ball to be picked, as the first run did after its settled
        // move.
        EXPECT_EQ(next.game().mode, engine::cmStepSelect);
        EXPECT_TRUE(next.marksAreCurrent());
        EXPECT_TRUE(panelOf(next) == panel);
        // The turn markers are compared only as on or off, frame 1 against any later frame, not by
        // their exact frames.
        EXPECT_EQ(next.root().childClip("n1")->currentFrame() > 1,
                  first.root().childClip("n1")->currentFrame() > 1);
        EXPECT_EQ(next.root().childClip("n2")->currentFrame() > 1,
                  first.root().childClip("n2")->currentFrame() > 1);

        // Both movies make the same moves from here; any part of the state the kept text lost
        // would show up as a difference in record, board or panel.
        point.goOn(first);
        point.goOn(next);
        expectSameGame(recordOf(next), recordOf(first));
        EXPECT_EQ(rules::boardText(next.game().board), rules::boardText(first.game().board));
        EXPECT_TRUE(panelOf(next) == panelOf(first));
    }
}

TEST(Resume, TheKeptGameIsForgottenWhenItEndsOrMakesWayAndKeptOnClose) {
    const std::pair<const char*, Steps> endings[] = {
        {"restart", [](MovieFixture& m) { m.click(at::restart); }},
        {"another variant", [](MovieFixture& m) { m.click(at::variantNext); }},
        {"another level", [](MovieFixture& m) { m.click(at::levelPrev); }},
        {"two players", [](MovieFixture& m) { m.click(at::playersNext); }},
        {"the game ends",
         [](MovieFixture& m) {
             m.setBoard(".......\n.......\n.......\n.12....\n.......\n.......\n.......");
             m.move(3, 1, 3, 3);
         }},
    };
    // Each ending must clear the kept text once the board has settled, and the close that follows
    // must hand the host no game.
    for (const auto& [what, end] : endings) {
        SCOPED_TRACE(what);
        MovieFixture movie;
        movie.finishSplash();
        EXPECT_FALSE(movie.keptGame) << "a fresh deal is nothing to keep";
        anyMoves(movie, 1);
        ASSERT_TRUE(movie.keptGame && !movie.keptGame->empty());
        end(movie);
        // A game in progress makes way only once the player says so.
        if (movie.screen() == "ASK") movie.click(at::askYes);
        // The extra ticks give the movie the time it needs to hand over the cleared text.
        movie.settle();
        movie.tick(2);
        EXPECT_EQ(movie.keptGame, "");
        movie.click(at::close);
        // Close must send a window command with code "100" whose vGame is empty.
        ASSERT_EQ(movie.windowCommands().back().code, "100");
        EXPECT_EQ(movie.windowCommands().back().vGame, "") << "nothing in progress to keep on close";
    }

    MovieFixture movie;
    movie.finishSplash();
    anyMoves(movie, 2);
    // No settle after this move, so the close comes while balls still move, and the text handed
    // over must still equal the record of the game as it stands.
    movie.playAnyMove(); // closed while the board still settles
    movie.click(at::close);
    EXPECT_EQ(movie.windowCommands().back().vGame, flow::writeGameRecord(recordOf(movie)));
}

TEST(Resume, NoUndoOnceTheGameIsOver) {
    MovieFixture movie;
    movie.finishSplash();
    ASSERT_TRUE(movie.playTheLastMove());
    // The spot that undoes a move elsewhere; after the last move it must change nothing: one ball,
    // a score of 10 and the game-over screen still open.
    movie.click({430, 119});
    movie.tick(5);
    EXPECT_EQ(movie.ballsOnBoard(), 1);
    EXPECT_EQ(movie.game().score1, 10);
    EXPECT_EQ(movie.screen(), "GO");
}

TEST(Resume, ATextTheMovieCannotTakeIsLeftForTheHostAndANewGameIsDealt) {
    // A run with seed 7 and no kept text shows the deal each refused text must fall back to.
    MovieFixture reference(std::nullopt, 7);
    reference.finishSplash();
    const std::string dealt = rules::boardText(reference.game().board);

    MovieFixture donor;
    donor.finishSplash();
    anyMoves(donor, 2);
    const std::string good = *donor.keptGame;
    std::string flipped = good;
    // Flips the lowest bit of the middle byte, damaging the text without changing its length.
    flipped[flipped.size() / 2] ^= 1;
    for (const std::string& bad :
         {good.substr(0, good.size() / 2), flipped, std::string("\0\xff garbage", 10)}) {
        MovieFixture movie(std::nullopt, 7);
        movie.savedGame = bad;
        movie.finishSplash();
        // The movie hands the unreadable text back to the host unchanged, and the seed-7 deal with
        // a score of 0 stands in its place.
        EXPECT_EQ(movie.refusedGame, bad);
        EXPECT_EQ(rules::boardText(movie.game().board), dealt) << "the game dealt under the splash";
        EXPECT_EQ(movie.game().score1, 0);
    }
}

} // namespace
} // namespace play_test
