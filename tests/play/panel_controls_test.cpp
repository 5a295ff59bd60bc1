// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the panel, clicked on the whole movie with and without an overlay open: the
// guard of restart, HELP and TOP 10, the selectors' wrap-round, the window and drag commands, the
// games page, the sound switch, and the help and top-ten screens handing the game back.
#include "movie_fixture.hpp"

#include "movie/commands.hpp"
#include "movie/names.hpp"
#include "rules/board_text.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace play_test {
namespace {

using player::Point;

// These selectors and the sound toggle have no instance name, so placedAt finds them by depth; the
// level selector is found by its name L.
constexpr int kVariantSelectorDepth = 18, kPlayersSelectorDepth = 60, kSoundToggleDepth = 144;

// A one-player game in view with one move made, so that a new deal shows as a score back at 0.
void gameWithOneMove(MovieFixture& movie) {
    movie.finishSplash();
    // playAnyMove leaves the board settling, so the settle lets the move's score land before the
    // check below.
    movie.playAnyMove();
    movie.settle();
    ASSERT_GT(movie.game().score1, 0);
}

// Each control runs twice. With the board in view, restart asks and then deals, while HELP and TOP
// open their screens. Under the help screen all three do nothing.
TEST(Panel, RestartHelpAndTopActOnlyWithoutAnOverlay) {
    struct Case {
        const char* control;
        Point where;
        const char* screenAfter; // without an overlay
    };
    const Case cases[] = {
        {"restart", at::restart, ""}, {"HELP", at::help, "HLP"}, {"TOP 10", at::top, "TOP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        {
            MovieFixture movie;
            gameWithOneMove(movie);
            movie.click(c.where);
            if (std::string(c.control) == "restart") {
                // A game in progress is thrown away only once the player says so.
                EXPECT_EQ(movie.screen(), "ASK");
                movie.click(at::askYes);
            }
            EXPECT_EQ(movie.screen(), c.screenAfter);
            if (std::string(c.control) == "restart") {
                EXPECT_EQ(movie.game().score1, 0) << "a new deal";
                // The new deal on the default level fills 48 cells.
                EXPECT_EQ(movie.ballsOnBoard(), 48);
            } else {
                EXPECT_EQ(movie.game().mode, engine::cmNothing);
                EXPECT_FALSE(movie.state().vTopShow);
            }
        }
        {
            MovieFixture movie;
            gameWithOneMove(movie);
            const rules::Score score = movie.game().score1;
            const std::string board = rules::boardText(movie.game().board);
            movie.click(at::help);
            ASSERT_EQ(movie.screen(), "HLP");
            movie.click(c.where);
            // A few frames pass so that any late effect of the click would have shown.
            movie.tick(3);
            EXPECT_EQ(movie.screen(), "HLP") << "the overlay stays";
            EXPECT_EQ(movie.game().mode, engine::cmNothing);
            EXPECT_EQ(movie.game().score1, score);
            EXPECT_EQ(rules::boardText(movie.game().board), board) << "no new deal";
        }
    }
}

// Confirming restart in mid-settle deals at once, before any settle: score 0 and 48 balls.
// Settling afterwards must still reach cmStepSelect with marks that match the new board.
TEST(Panel, RestartWhileTheBoardSettlesDealsAtOnce) {
    MovieFixture movie;
    movie.finishSplash();
    movie.playAnyMove();
    ASSERT_EQ(movie.game().mode, engine::cmLightSet);
    movie.click(at::restart);
    ASSERT_EQ(movie.screen(), "ASK");
    movie.click(at::askYes);
    EXPECT_EQ(movie.game().score1, 0);
    EXPECT_EQ(movie.ballsOnBoard(), 48);
    movie.settle();
    EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
    EXPECT_TRUE(movie.marksAreCurrent());
}

// Each case is clicked once with the board in view and once under the help screen, which stays
// open after every click. Cases marked `asks` change nothing under the help screen; in view they
// show ASK, are confirmed with yes, and then their check runs.
TEST(Panel, UnguardedControlsActWithAndWithoutAnOverlay) {
    struct Case {
        const char* control;
        Point where;
        std::function<void(MovieFixture&)> expect;
        // It throws the game in progress away: with the board in view it asks first, under another
        // screen it leaves the game as it is.
        bool asks = false;
    };
    const Case cases[] = {
        {"GAMES", at::games,
         [](MovieFixture& m) {
             // Exactly one address is opened by the click.
             ASSERT_EQ(m.addresses.size(), 1u);
             // The site's closing slash is not doubled.
             EXPECT_EQ(m.addresses[0].url, "https://games.test/games.html?r=tq&c=b");
             EXPECT_EQ(m.addresses[0].window, "_top");
         }},
        {"close", at::close, [](MovieFixture& m) { EXPECT_EQ(m.windowCommands().back().code, "100"); }},
        {"minimise", at::minimise, [](MovieFixture& m) { EXPECT_EQ(m.windowCommands().back().code, "101"); }},
        {"enlarge", at::enlarge, [](MovieFixture& m) { EXPECT_EQ(m.windowCommands().back().code, "102"); }},
        {"shrink", at::shrink, [](MovieFixture& m) { EXPECT_EQ(m.windowCommands().back().code, "103"); }},
        {"sound", at::sound, [](MovieFixture& m) { EXPECT_FALSE(m.game().sound); }},
        {"level", at::levelNext,
         [](MovieFixture& m) {
             m.settle();
             EXPECT_EQ(m.game().level, 2);
             EXPECT_EQ(m.ballsOnBoard(), 80) << "a new game";
         },
         true},
        {"variant", at::variantNext,
         [](MovieFixture& m) {
             EXPECT_EQ(m.game().board.variant, 2);
             EXPECT_EQ(m.game().score1, 0);
         },
         true},
        {"players", at::playersNext,
         [](MovieFixture& m) {
             EXPECT_EQ(m.game().players, 2);
             EXPECT_EQ(m.game().score1, 0);
         },
         true},
    };
    for (const bool overlay : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.control) + (overlay ? " under the help screen" : ""));
            MovieFixture movie;
            gameWithOneMove(movie);
            if (overlay) movie.click(at::help);
            const std::string board = rules::boardText(movie.game().board);
            movie.click(c.where);
            if (c.asks && overlay) {
                EXPECT_EQ(rules::boardText(movie.game().board), board) << "the game stays";
                // With the default seed, the one move made by gameWithOneMove scored 10.
                EXPECT_EQ(movie.game().score1, 10);
            } else {
                if (c.asks) {
                    EXPECT_EQ(movie.screen(), "ASK");
                    movie.click(at::askYes);
                }
                c.expect(movie);
            }
            EXPECT_EQ(movie.screen(), overlay ? "HLP" : "");
        }
}

// Every way of throwing a game in progress away asks first; CANCEL and Escape keep the game exactly as it
// was, and OK and Enter deal the new one.
TEST(Panel, ANewGameOverAGameInProgressAsksFirst) {
    // Each of the eight ways runs twice from the same one-move game. Escape must leave the board,
    // journal, score, level, variant, players and mode untouched and let play go on; Enter must
    // deal a new game with score 0 that is not yet in progress.
    struct Case {
        const char* way;
        std::function<void(MovieFixture&)> ask;
    };
    // Each factory copies its point or key into the closure it returns, so every case owns its own
    // action.
    const auto clickAt = [](Point p) { return [p](MovieFixture& m) { m.click(p); }; };
    const auto keyPress = [](int key) { return [key](MovieFixture& m) { m.pressKey(key); }; };
    const Case cases[] = {
        {"restart", clickAt(at::restart)},
        {"F2", keyPress(player::keys::F2)},
        {"Ctrl+N", keyPress(player::keys::Control | 'N')},
        {"level", clickAt(at::levelNext)},
        {"variant", clickAt(at::variantPrev)},
        {"players", clickAt(at::playersNext)},
        {"D", keyPress('D')},
        {"the help's daily deal",
         [](MovieFixture& m) {
             m.click(at::help);
             m.click(at::helpPrev); // round to the last page
             m.click(at::helpDaily);
         }},
    };
    for (const Case& c : cases)
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(std::string(c.way) + (keep ? ", kept" : ", confirmed"));
            MovieFixture movie;
            gameWithOneMove(movie);
            const std::string board = rules::boardText(movie.game().board);
            const std::string journal = movie.game().journal.put;
            const rules::Score score = movie.game().score1;
            const int level = movie.game().level, variant = movie.game().board.variant,
                      players = movie.game().players;
            c.ask(movie);
            ASSERT_EQ(movie.screen(), "ASK");
            // Three frames pass to show that the question holds everything back while it is open.
            movie.tick(3);
            EXPECT_EQ(rules::boardText(movie.game().board), board) << "nothing changes while it asks";
            if (keep) {
                movie.pressKey(player::keys::Escape);
                movie.tick(3);
                EXPECT_EQ(movie.screen(), "");
                EXPECT_EQ(rules::boardText(movie.game().board), board);
                // An unchanged journal means the first move is still recorded.
                EXPECT_EQ(movie.game().journal.put, journal) << "the move can still be taken back";
                EXPECT_EQ(movie.game().score1, score);
                EXPECT_EQ(movie.game().level, level);
                EXPECT_EQ(movie.game().board.variant, variant);
                EXPECT_EQ(movie.game().players, players);
                EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
                // And it goes on: the next move scores on top of the first.
                movie.playAnyMove();
                movie.settle();
                EXPECT_GT(movie.game().score1, score);
            } else {
                movie.pressKey(player::keys::Enter);
                movie.settle();
                EXPECT_EQ(movie.screen(), "");
                EXPECT_EQ(movie.game().score1, 0);
                EXPECT_FALSE(movie.movie().flow().gameInProgress());
            }
        }
}

// The games site is emptied before the splash is played out. The click then opens no address and
// instead sends, as its last window command, the text of NoGamesSite.
TEST(Panel, GamesWithNoSiteSetAsksTheHostToSaySoAndOpensNothing) {
    MovieFixture movie;
    movie.root().setVariable(movie::names::GamesSite, player::Value(std::string()));
    movie.finishSplash();
    movie.click(at::games);
    EXPECT_TRUE(movie.addresses.empty());
    ASSERT_FALSE(movie.windowCommands().empty());
    EXPECT_EQ(movie.windowCommands().back().code, movie::commands::text(movie::commands::NoGamesSite));
}

// Plain functions, so a case of SelectorsWrapRound can hold the value it checks as a function
// pointer.
int levelOf(const engine::Game& game) {
    return game.level;
}
int variantOf(const engine::Game& game) {
    return game.board.variant;
}
int playersOf(const engine::Game& game) {
    return game.players;
}

// Level and variant each cycle through three values, and players through two. Left from 1 gives 3
// for level and variant, right from 3 gives 1, and either arrow on players moves 1 to 2, so two
// clicks come back to 1. Each selector's frame must equal the value it chose.
TEST(Panel, SelectorsWrapRound) {
    struct Case {
        const char* name;
        std::vector<Point> clicks;
        int (*variable)(const engine::Game&);
        int expected;
        int selectorDepth; // 0: the level selector `L`
    };
    const Case cases[] = {
        {"level left on novice", {at::levelPrev}, levelOf, 3, 0},
        {"level right on MASTER", {at::levelPrev, at::levelNext}, levelOf, 1, 0},
        {"level right", {at::levelNext}, levelOf, 2, 0},
        {"variant left on REMOVER", {at::variantPrev}, variantOf, 3, kVariantSelectorDepth},
        {"variant right on CHECKERS",
         {at::variantPrev, at::variantNext},
         variantOf,
         1,
         kVariantSelectorDepth},
        {"players right", {at::playersNext}, playersOf, 2, kPlayersSelectorDepth},
        {"players left", {at::playersPrev}, playersOf, 2, kPlayersSelectorDepth},
        {"players twice", {at::playersPrev, at::playersNext}, playersOf, 1, kPlayersSelectorDepth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieFixture movie;
        gameWithOneMove(movie);
        for (Point p : c.clicks) {
            movie.click(p);
            // Only the first click finds a game in progress.
            if (movie.screen() == "ASK") movie.click(at::askYes);
        }
        movie.settle();
        EXPECT_EQ(c.variable(movie.game()), c.expected);
        player::Clip* selector =
            c.selectorDepth ? movie.placedAt(c.selectorDepth) : movie.root().childClip("L");
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->currentFrame(), c.expected);
        EXPECT_EQ(movie.game().score1, 0) << "every choice starts a new game";
        EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
    }
}

// During the splash the saved name Ann has not been read yet, so the one command 100 carries the
// start-up name and empty tables. After a game scoring 10 and the name Cy, the names list has Cy
// before Ann, and the table has Cy's 10 under Bob's 30.
TEST(Panel, CloseWritesBothTextFormsBeforeItsCommand) {
    // During the splash the movie still holds its start-up forms: one name, empty tables.
    {
        MovieFixture movie(SaveFile{"Ann|", ""});
        movie.tick(10);
        movie.click(at::close);
        const auto sent = movie.windowCommands();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, "100");
        EXPECT_EQ(sent[0].vNS, "Anonymous|");
        EXPECT_EQ(sent[0].vTS, tablesText(0, {}));
    }
    // After a game the host reads the name and the score it entered.
    MovieFixture movie(SaveFile{"Ann|", tablesText(0, {{"Bob", "30"}})});
    movie.finishSplash();
    ASSERT_TRUE(movie.playTheLastMove());
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.type("Cy");
    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    movie.click(at::close);
    const MovieFixture::Command close = movie.windowCommands().back();
    ASSERT_EQ(close.code, "100");
    EXPECT_EQ(close.vNS, "Cy|Ann|");
    EXPECT_EQ(close.vTS, tablesText(0, {{"Bob", "30"}, {"Cy", "10"}}));
}

// The score and name are put straight into the state, so both paths send the same texts. The first
// command is the splash's 10, which is why the close is the second.
TEST(Panel, TheHostsCloseLabelDoesWhatTheCloseButtonDoes) {
    // The window manager's close and the end signals reach the movie as the label LClose.
    for (const bool button : {true, false}) {
        MovieFixture movie(SaveFile{"Ann|", tablesText(0, {{"Bob", "30"}})});
        movie.finishSplash();
        movie.state().vNames.Add("Cy");
        movie.state().vScore.Add("Cy", 10, 0);
        if (button)
            movie.click(at::close);
        else
            movie.stage().TCallLabel("_root", "LClose");
        // After the splash's 10, one command: 100, with the texts in place.
        const auto sent = movie.windowCommands();
        ASSERT_EQ(sent.size(), 2u) << button;
        EXPECT_EQ(sent[1].code, "100");
        EXPECT_EQ(sent[1].vNS, "Cy|Ann|");
        EXPECT_EQ(sent[1].vTS, tablesText(0, {{"Bob", "30"}, {"Cy", "10"}}));
        // The label runs its script only: the main loop goes on where it was.
        const int frame = movie.root().currentFrame();
        EXPECT_TRUE(frame == 2 || frame == 3) << frame;
    }
}

// The commands are cleared first so that only the drag traffic is compared. Each place gets a
// move, a press, a move and a release, which should give 105, 104, 105, 106; the second place lies
// over the open help screen.
TEST(Panel, DragAreaHearsEveryPressMoveAndReleaseOverTheMovie) {
    MovieFixture movie;
    movie.finishSplash();
    movie.click(at::help);
    movie.commands.clear();
    const Point places[] = {{100, 100}, {250, 200} /* over the help screen */, {495, 370}, at::minimise};
    for (Point p : places) {
        movie.stage().mouseMove(p);
        movie.stage().mouseDown(p);
        movie.stage().mouseMove({p.x + 1, p.y + 1});
        movie.stage().mouseUp({p.x + 1, p.y + 1});
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), {"105", "104", "105", "106"});
    // On a button the press and release reach the host around the button's own command.
    expected.insert(expected.end(), {"105", "104", "105", "101", "106"});
    EXPECT_EQ(movie.commandCodes(), expected);
}

// The toggle's frame 2 shows sound off and frame 1 shows it on. While off, a move records no
// sound. Once on, a move records _s1 at volume 100 and pan 0. Turned off again, the last move and
// the game over add nothing.
TEST(Panel, SoundSwitchKeepsMovesAndTheGameOverSilent) {
    MovieFixture movie;
    movie.finishSplash();
    player::Clip* toggle = movie.placedAt(kSoundToggleDepth);
    ASSERT_NE(toggle, nullptr);

    movie.click(at::sound);
    EXPECT_FALSE(movie.game().sound);
    EXPECT_EQ(toggle->currentFrame(), 2);
    movie.playAnyMove();
    movie.settle();
    EXPECT_TRUE(movie.sounds.empty());

    movie.click(at::sound);
    EXPECT_TRUE(movie.game().sound);
    EXPECT_EQ(toggle->currentFrame(), 1);
    movie.playAnyMove();
    movie.settle();
    ASSERT_EQ(movie.sounds.size(), 1u);
    EXPECT_EQ(movie.sounds[0].linkage, "_s1");
    EXPECT_EQ(movie.sounds[0].volume, 100);
    EXPECT_EQ(movie.sounds[0].pan, 0);

    movie.click(at::sound);
    ASSERT_TRUE(movie.playTheLastMove());
    EXPECT_EQ(movie.sounds.size(), 1u) << "neither the move nor the game over sounds";
}

// What the player chose is handed to the host as each choice is made, and a movie handed it at its start
// deals its first game on it; a kept game goes on with its own level, variant and players.
TEST(Panel, TheChoicesComeBackAtTheNextStart) {
    // No move has been made, so none of the clicks asks. Level goes 1 to 2 to 3, variant left
    // wraps to 3, players becomes 2 and sound goes off, which the kept text records as "3 3 2 0".
    MovieFixture first;
    first.finishSplash();
    EXPECT_EQ(first.keptChoices, std::nullopt) << "nothing chosen yet";
    for (const Point p : {at::levelNext, at::levelNext, at::variantPrev, at::playersNext, at::sound}) {
        first.click(p);
        first.settle();
    }
    ASSERT_TRUE(first.keptChoices);
    EXPECT_EQ(*first.keptChoices, "3 3 2 0");

    // Started with those choices, the first deal uses them: level 3 plays on 11 columns, and every
    // selector and the toggle shows the matching frame.
    MovieFixture next;
    next.savedChoices = first.keptChoices;
    next.finishSplash();
    next.settle();
    EXPECT_EQ(next.game().level, 3);
    EXPECT_EQ(next.game().board.columns, 11);
    EXPECT_EQ(next.game().board.variant, 3);
    EXPECT_EQ(next.game().players, 2);
    EXPECT_FALSE(next.game().sound);
    EXPECT_EQ(next.root().childClip("L")->currentFrame(), 3);
    EXPECT_EQ(next.placedAt(kVariantSelectorDepth)->currentFrame(), 3);
    EXPECT_EQ(next.placedAt(kPlayersSelectorDepth)->currentFrame(), 2);
    EXPECT_EQ(next.placedAt(kSoundToggleDepth)->currentFrame(), 2);
    EXPECT_EQ(next.game().mode, engine::cmStepSelect);
    EXPECT_EQ(next.game().score1, 0);
    EXPECT_EQ(next.keptChoices, std::nullopt) << "taken, not changed";

    // A game kept on another level and variant goes on as it stood; the sound switch follows the choice.
    MovieFixture kept;
    kept.finishSplash();
    kept.playAnyMove();
    kept.settle();
    ASSERT_TRUE(kept.keptGame && !kept.keptGame->empty());
    MovieFixture resumed;
    resumed.savedGame = kept.keptGame;
    resumed.savedChoices = "3 3 2 0";
    resumed.finishSplash();
    resumed.settle();
    EXPECT_EQ(resumed.game().level, 1);
    EXPECT_EQ(resumed.game().board.variant, 1);
    EXPECT_EQ(resumed.game().players, 1);
    EXPECT_EQ(rules::boardText(resumed.game().board), rules::boardText(kept.game().board));
    EXPECT_FALSE(resumed.game().sound);
}

// Each screen is tried four ways: over a game waiting for a move, over a board still settling,
// over the last move settling, and right after a level change. After closing, the game must carry
// on as each case expects.
TEST(Panel, HelpAndTopHandTheGameBackAsTheyFoundIt) {
    struct Case {
        const char* name;
        Point opener, closer;
        const char* screen;
    };
    const Case cases[] = {{"help", at::help, at::helpClose, "HLP"},
                          {"top ten", at::top, at::topClose, "TOP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("waiting for a move: the same game goes on");
            MovieFixture movie;
            gameWithOneMove(movie);
            const std::string board = rules::boardText(movie.game().board);
            movie.click(c.opener);
            ASSERT_EQ(movie.screen(), c.screen);
            movie.tick(10);
            movie.click(c.closer);
            EXPECT_EQ(movie.screen(), "");
            EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
            movie.tick(10);
            EXPECT_EQ(rules::boardText(movie.game().board), board);
        }
        {
            SCOPED_TRACE("opened while the board settles: the marks are recomputed after closing");
            MovieFixture movie;
            movie.finishSplash();
            movie.playAnyMove();
            ASSERT_EQ(movie.game().mode, engine::cmLightSet);
            movie.click(c.opener);
            // 30 frames under the screen would be plenty to settle, so marks that are still stale
            // show that the work is held back.
            movie.tick(30);
            EXPECT_FALSE(movie.marksAreCurrent()) << "nothing recomputes under the screen";
            movie.click(c.closer);
            movie.settle();
            EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
            EXPECT_TRUE(movie.marksAreCurrent());
        }
        {
            SCOPED_TRACE("opened while the last move settles: the game still ends");
            MovieFixture movie;
            movie.finishSplash();
            movie.setBoard(".......\n.......\n.......\n.12....\n.......\n.......\n.......\n");
            movie.click(movie.cellCentre(3, 1));
            movie.click(movie.cellCentre(3, 3));
            movie.click(c.opener);
            movie.tick(30);
            movie.click(c.closer);
            // The last move's two clicks are not settled before the screen opens, so the game-over
            // screen can only come after it closes.
            EXPECT_TRUE(movie.waitForScreen("GO"));
        }
        {
            SCOPED_TRACE("opened right after a level change: the new game is still dealt");
            MovieFixture movie;
            movie.finishSplash();
            // No move has been made, so the level change deals at once without asking, and the
            // screen opens while that deal settles.
            movie.click(at::levelNext);
            movie.click(c.opener);
            movie.tick(10);
            movie.click(c.closer);
            movie.settle();
            EXPECT_EQ(movie.ballsOnBoard(), 80);
            EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
        }
    }
}

} // namespace
} // namespace play_test
