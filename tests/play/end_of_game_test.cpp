// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game through its screens, played with clicks on the whole movie: game over, name
// entry, the top-ten table and a new deal; cancelling; a score too low for the table; two players.
#include "movie_fixture.hpp"

#include "movie/names.hpp"
#include "player/clip.hpp"

#include <gtest/gtest.h>

namespace play_test {
namespace {

using player::Point;

// One move is left: the red ball jumps the green one and the game ends with one ball on the board,
// 10 points and a bonus of 10.
const char* const kLastMove = ".......\n"
                              ".......\n"
                              ".......\n"
                              ".12....\n"
                              ".......\n"
                              ".......\n"
                              ".......\n";

void expectAt(player::Clip* screen, Point where) {
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->x(), where.x);
    EXPECT_DOUBLE_EQ(screen->y(), where.y);
}

std::string variable(player::Clip* clip, const std::string& name) {
    return clip ? clip->getVariable(name).toString() : "<no clip>";
}

// Plays the last move of a one-player game and waits for the game-over screen.
void playLastMove(MovieFixture& movie) {
    movie.finishSplash();
    movie.setBoard(kLastMove);
    movie.move(3, 1, 3, 3);
    ASSERT_TRUE(movie.waitForScreen("GO"));
}

// A fresh deal is in view: no screen, the full board, no points, waiting for a move.
void expectNewDeal(MovieFixture& movie) {
    movie.settle();
    EXPECT_EQ(movie.screen(), "");
    EXPECT_EQ(movie.ballsOnBoard(), 48);
    EXPECT_EQ(movie.game().score1, 0);
    EXPECT_EQ(movie.game().mode, engine::cmStepSelect);
}

TEST(EndOfGame, QualifyingScoreGoesThroughNameEntryAndTheTableToANewDeal) {
    MovieFixture movie(SaveFile{"Alice|Bob|", tablesText(0, {{"Zoe", "50"}, {"Yan", "5"}})});
    playLastMove(movie);

    player::Clip* gameOver = movie.overlay();
    expectAt(gameOver, at::kGameOver);
    EXPECT_EQ(gameOver->currentFrame(), 1);
    EXPECT_EQ(MovieFixture::counterValue(gameOver->childClip("SC")), 10);
    EXPECT_EQ(MovieFixture::counterValue(gameOver->childClip("BN")), 10);
    EXPECT_EQ(MovieFixture::counterValue(gameOver->childClip("TT")), 20);
    ASSERT_FALSE(movie.sounds.empty());
    EXPECT_EQ(movie.sounds.back().linkage, "_s2");
    EXPECT_EQ(movie.game().mode, engine::cmNothing);

    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    player::Clip* entry = movie.overlay();
    expectAt(entry, at::kNameEntry);
    ASSERT_NE(entry->childClip("L"), nullptr);
    EXPECT_TRUE(entry->childClip("L")->visible());
    EXPECT_EQ(variable(entry, "vName"), "Alice");
    player::TextField* field = movie.stage().focus();
    ASSERT_NE(field, nullptr) << "the name field has the keyboard focus";
    EXPECT_EQ(field->selectionStart(), 0);
    EXPECT_EQ(field->selectionEnd(), 5);

    movie.click(at::nameNext);
    EXPECT_EQ(variable(entry, "vName"), "Bob");
    movie.click(at::nameNext);
    EXPECT_EQ(variable(entry, "vName"), "Alice") << "the arrows wrap round";
    movie.click(at::namePrev);
    EXPECT_EQ(variable(entry, "vName"), "Bob");
    movie.type("Carol"); // the shown name is selected, so typing replaces it
    EXPECT_EQ(variable(entry, "vName"), "Carol");

    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    player::Clip* top = movie.overlay();
    expectAt(top, at::kTop);
    EXPECT_EQ(top->currentFrame(), 1) << "REMOVER (novice)";
    EXPECT_TRUE(movie.state().vTopShow);
    const std::pair<const char*, const char*> rows[] = {
        {"Zoe", "50"}, {"Carol", "10"}, {"Yan", "5"}, {"", ""}};
    for (int rank = 0; rank < 4; ++rank) {
        EXPECT_EQ(variable(top, "N" + std::to_string(rank)), rows[rank].first) << rank;
        EXPECT_EQ(variable(top, "S" + std::to_string(rank)), rows[rank].second) << rank;
    }
    EXPECT_EQ(movie.state().vNames.N[0], "Carol");
    EXPECT_EQ(movie.state().vNames.CNT, 3);

    movie.click(at::topClose);
    EXPECT_FALSE(movie.state().vTopShow);
    expectNewDeal(movie);
}

TEST(EndOfGame, TakingTheLastMoveBackDoesNothingOnceTheGameIsOver) {
    MovieFixture movie(SaveFile{"", tablesText(0, {{"Zoe", "50"}})});
    playLastMove(movie);
    ASSERT_TRUE(movie.root().resolveClip("SC2")->visible()) << "BACK shows after a move";
    const int balls = movie.ballsOnBoard();

    // The button under the screen, and the routine every way of undoing shares (keys call it too).
    movie.click(at::back);
    movie.root().call(movie::names::Undo);
    movie.tick(30);
    EXPECT_EQ(movie.game().score1, 10);
    EXPECT_EQ(movie.ballsOnBoard(), balls);
    EXPECT_EQ(movie.screen(), "GO");
    EXPECT_EQ(MovieFixture::counterValue(movie.root().resolveClip("SC1.SC")), 10);

    // The score that shows is the score that goes into the table.
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.click(at::nameOk);
    ASSERT_TRUE(movie.waitForScreen("TOP"));
    EXPECT_EQ(variable(movie.overlay(), "S1"), "10");

    // The next game takes moves back again.
    movie.click(at::topClose);
    movie.settle();
    movie.playAnyMove();
    movie.settle();
    ASSERT_GT(movie.game().score1, 0);
    movie.click(at::back);
    movie.settle();
    EXPECT_EQ(movie.game().score1, 0);
}

// HELP or TOP 10 opened while the game's end is due (the last move still settling, or in the very frame
// in which the game-over screen's close sent the game on to the name entry): closing it goes on with
// that step instead of dropping it.
TEST(EndOfGame, AScreenOpenedAsTheEndIsDueResumesItOnClosing) {
    struct Case {
        const char* what;
        Point open, close;
        const char* screen;
    };
    const Case cases[] = {{"help", at::help, at::helpClose, "HLP"},
                          {"top ten", at::top, at::topClose, "TOP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            MovieFixture movie(SaveFile{"", tablesText(0, {{"Zoe", "50"}})});
            movie.finishSplash();
            movie.setBoard(kLastMove);
            movie.click(movie.cellCentre(3, 1));
            movie.click(movie.cellCentre(3, 3));
            movie.tick();
            ASSERT_EQ(movie.game().mode, engine::cmLightSet) << "the last move is still settling";
            movie.click(c.open);
            ASSERT_EQ(movie.screen(), c.screen);
            movie.tick(5);
            movie.click(c.close);
            EXPECT_TRUE(movie.waitForScreen("GO")) << "the game-over screen still opens";
        }
        {
            MovieFixture movie(SaveFile{"", tablesText(0, {{"Zoe", "50"}})});
            playLastMove(movie);
            movie.click(at::gameOverClose);
            ASSERT_EQ(movie.game().mode, engine::cmEnterName);
            movie.click(c.open);
            ASSERT_EQ(movie.screen(), c.screen);
            movie.tick(5);
            movie.click(c.close);
            EXPECT_TRUE(movie.waitForScreen("EN")) << "the name entry still opens";
        }
    }
}

TEST(EndOfGame, CancelStoresNeitherNameNorScore) {
    const std::string tables = tablesText(0, {{"Zoe", "50"}});
    MovieFixture movie(SaveFile{"Alice|", tables});
    playLastMove(movie);
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.type("Carol");
    movie.click(at::nameCancel);
    expectNewDeal(movie);
    EXPECT_EQ(movie.state().vNames.CNT, 1);
    std::string now;
    movie.state().vScore.StrMake(now);
    EXPECT_EQ(now, tables);
}

TEST(EndOfGame, OkHasTheHostSaveTheEntryAtOnce) {
    MovieFixture movie(SaveFile{"Alice|", tablesText(0, {{"Zoe", "50"}})});
    playLastMove(movie);
    movie.click(at::gameOverClose);
    ASSERT_TRUE(movie.waitForScreen("EN"));
    movie.type("Carol");
    movie.commands.clear();
    movie.click(at::nameOk);
    const auto sent = movie.windowCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "13");
    EXPECT_EQ(sent[0].vNS, "Carol|Alice|");
    EXPECT_EQ(sent[0].vTS, tablesText(0, {{"Zoe", "50"}, {"Carol", "10"}}));
}

// Closing the program (the close button, or the host's close label that the window manager's close and
// the end signals run) while a score's entry is due keeps the score as the entry's OK would.
TEST(EndOfGame, ClosingWhileTheEntryIsDueKeepsTheScoreAsOkWould) {
    enum class Until { GameOver, NameEntry, Typed, Cancelled, Entered, Help };
    struct Case {
        const char* what;
        Until until;
        std::string names;                                      // vNS handed over at the close
        std::vector<std::pair<std::string, std::string>> table; // and the first rows of the table
    };
    const Case cases[] = {
        {"game over on show", Until::GameOver, "Alice|", {{"Zoe", "50"}, {"Alice", "10"}}},
        {"name entry on show", Until::NameEntry, "Alice|", {{"Zoe", "50"}, {"Alice", "10"}}},
        {"a name typed", Until::Typed, "Carol|Alice|", {{"Zoe", "50"}, {"Carol", "10"}}},
        {"help over the due name entry", Until::Help, "Alice|", {{"Zoe", "50"}, {"Alice", "10"}}},
        {"cancelled", Until::Cancelled, "Alice|", {{"Zoe", "50"}}},
        {"entered before", Until::Entered, "Carol|Alice|", {{"Zoe", "50"}, {"Carol", "10"}}},
    };
    for (const Case& c : cases)
        for (const bool button : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (button ? ", close button" : ", close label"));
            MovieFixture movie(SaveFile{"Alice|", tablesText(0, {{"Zoe", "50"}})});
            playLastMove(movie);
            if (c.until == Until::Help) {
                // In the very frame in which the game-over screen's close sent the game on to the entry.
                movie.click(at::gameOverClose);
                ASSERT_EQ(movie.game().mode, engine::cmEnterName);
                movie.click(at::help);
                ASSERT_EQ(movie.screen(), "HLP");
            }
            if (c.until != Until::GameOver && c.until != Until::Help) {
                movie.click(at::gameOverClose);
                ASSERT_TRUE(movie.waitForScreen("EN"));
            }
            if (c.until == Until::Typed || c.until == Until::Entered) movie.type("Carol");
            if (c.until == Until::Entered) {
                movie.click(at::nameOk);
                ASSERT_TRUE(movie.waitForScreen("TOP"));
            }
            if (c.until == Until::Cancelled) {
                movie.click(at::nameCancel);
                movie.settle();
            }
            if (button)
                movie.click(at::close);
            else
                movie.stage().TCallLabel("_root", "LClose");
            const MovieFixture::Command close = movie.windowCommands().back();
            ASSERT_EQ(close.code, "100");
            EXPECT_EQ(close.vNS, c.names);
            EXPECT_EQ(close.vTS, tablesText(0, c.table));
        }
}

TEST(EndOfGame, ClosingAtGameOverEntersNothingThatTheTableWouldNotTake) {
    // A score under ten better ones, and a two-player game: neither has an entry to make.
    for (const bool twoPlayers : {false, true}) {
        SCOPED_TRACE(twoPlayers ? "two players" : "a low score");
        const std::string tables = tablesText(
            0, std::vector<std::pair<std::string, std::string>>(twoPlayers ? 0 : 10, {"Best", "100"}));
        MovieFixture movie(SaveFile{"Alice|", tables});
        movie.finishSplash();
        if (twoPlayers) {
            movie.click(at::playersNext);
            movie.settle();
        }
        movie.setBoard(kLastMove);
        movie.move(3, 1, 3, 3);
        ASSERT_TRUE(movie.waitForScreen("GO"));
        movie.click(at::close);
        const MovieFixture::Command close = movie.windowCommands().back();
        ASSERT_EQ(close.code, "100");
        EXPECT_EQ(close.vNS, "Alice|");
        EXPECT_EQ(close.vTS, tables);
    }
}

TEST(EndOfGame, EnterActsAsOkAndEscapeAsCancel) {
    struct Case {
        int key;
        std::string typed;
        bool tableShown;
        std::string stored; // name at rank 0 of the table afterwards
    };
    const Case cases[] = {
        {player::keys::Enter, "", true, "Alice"}, // the name the field showed, untouched
        {player::keys::Enter, "Dan", true, "Dan"},
        {player::keys::Escape, "Dan", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == player::keys::Enter ? "Enter " + c.typed : "Escape " + c.typed);
        MovieFixture movie(SaveFile{"Alice|", ""});
        playLastMove(movie);
        movie.click(at::gameOverClose);
        ASSERT_TRUE(movie.waitForScreen("EN"));
        if (!c.typed.empty()) movie.type(c.typed);
        movie.pressKey(c.key);
        movie.tick(2);
        EXPECT_EQ(movie.screen(), c.tableShown ? "TOP" : "");
        EXPECT_EQ(movie.state().vScore.N[0], c.stored);
    }
}

// The field takes every character the score message carries (codes below 256) up to thirty, and says so
// under the field when it has to leave something out.
TEST(EndOfGame, NameFieldTakesLatinLettersUpToThirtyAndSaysWhatItLeavesOut) {
    struct Case {
        std::string typed, shown;
        bool note;
    };
    const Case cases[] = {
        {"A|B", "AB", true}, // "|" would split the saved text forms
        {"Zoë's \"Team\" (no.1): ok?", "Zoë's \"Team\" (no.1): ok?", false},
        {"Ångström", "Ångström", false},
        {"Žofie 中", "ofie ", true},
        {"tab\there", "tabhere", false}, // a control character is no letter to keep
        {std::string(40, 'x'), std::string(30, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MovieFixture movie;
        playLastMove(movie);
        movie.click(at::gameOverClose);
        ASSERT_TRUE(movie.waitForScreen("EN"));
        EXPECT_EQ(variable(movie.overlay(), "vNote"), "");
        movie.type(c.typed);
        EXPECT_EQ(variable(movie.overlay(), "vName"), c.shown);
        EXPECT_EQ(!variable(movie.overlay(), "vNote").empty(), c.note);
    }
}

TEST(EndOfGame, NameEntryOpensOnTheRememberedNames) {
    struct Case {
        std::string saved;
        std::string shown;
        bool arrows;
    };
    const Case cases[] = {
        {"", "", false}, // no save file names: the field starts empty
        {"Solo|", "Solo", false},
        {"Ann|Ben|Cy|", "Ann", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        MovieFixture movie(SaveFile{c.saved, ""});
        playLastMove(movie);
        movie.click(at::gameOverClose);
        ASSERT_TRUE(movie.waitForScreen("EN"));
        EXPECT_EQ(variable(movie.overlay(), "vName"), c.shown);
        EXPECT_EQ(movie.overlay()->childClip("L")->visible(), c.arrows);
    }
}

TEST(EndOfGame, ScoreBelowTheTenthEntryGoesStraightToANewDeal) {
    std::vector<std::pair<std::string, std::string>> full(10, {"Best", "100"});
    const std::string tables = tablesText(0, full);
    MovieFixture movie(SaveFile{"Alice|", tables});
    playLastMove(movie);
    movie.click(at::gameOverClose);
    movie.tick(5);
    EXPECT_EQ(movie.screen(), "") << "no name entry for 10 points under ten scores of 100";
    expectNewDeal(movie);
    std::string now;
    movie.state().vScore.StrMake(now);
    EXPECT_EQ(now, tables);
}

TEST(EndOfGame, TwoPlayersSeeTheVerdictAndGoStraightToANewDeal) {
    struct Case {
        double secondPlayerBefore; // player 1 makes the last move, worth 10
        int frame;
    };
    const Case cases[] = {{0, 2}, {50, 3}, {10, 4}}; // PLAYER 1 WINS!, PLAYER 2 WINS!, DRAW
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        MovieFixture movie;
        movie.finishSplash();
        movie.click(at::playersNext);
        movie.settle();
        ASSERT_EQ(movie.game().players, 2);
        movie.setBoard(kLastMove);
        movie.stage().SetVariable("_root.vScore2", player::Value::formatNumber(c.secondPlayerBefore));
        movie.move(3, 1, 3, 3);
        ASSERT_TRUE(movie.waitForScreen("GO"));
        player::Clip* gameOver = movie.overlay();
        EXPECT_EQ(gameOver->currentFrame(), c.frame);
        EXPECT_EQ(MovieFixture::counterValue(gameOver->childClip("SC")), 10);
        EXPECT_EQ(MovieFixture::counterValue(gameOver->childClip("BN")),
                  static_cast<long>(c.secondPlayerBefore));
        EXPECT_EQ(gameOver->childClip("TT"), nullptr) << "the verdict stands instead of the total";

        movie.click(at::gameOverClose);
        movie.tick(5);
        EXPECT_EQ(movie.screen(), "") << "two-player games never enter the tables";
        EXPECT_EQ(movie.state().vScore.S[0], std::nullopt);
        movie.settle();
        EXPECT_EQ(movie.ballsOnBoard(), 48);
    }
}

} // namespace
} // namespace play_test
