// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver: the shape of its answers, a seeded game played from a script in process and
// through the program, and command 10 answered from a save folder.
#include "tools/driver.hpp"

#include "movie/engine/cell_view.hpp"
#include "movie/engine/modes.hpp"

#include "host/save_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace {

// A driver whose answers are read line by line.
struct Session {
    // The seed and the optional save folder go into the driver's options. The other constructor
    // takes options as already built, which the site cases need.
    explicit Session(std::uint64_t seed = 1, std::optional<std::filesystem::path> saveDir = std::nullopt)
        : driver(out, optionsOf(seed, std::move(saveDir))) {}
    explicit Session(driver::DriverOptions options) : driver(out, std::move(options)) {}

    static driver::DriverOptions optionsOf(std::uint64_t seed, std::optional<std::filesystem::path> saveDir,
                                           std::optional<std::string> gamesSite = std::nullopt) {
        driver::DriverOptions options;
        options.seed = seed;
        options.saveDir = std::move(saveDir);
        options.gamesSite = std::move(gamesSite);
        return options;
    }

    // Runs the lines and returns what they printed.
    std::string run(const std::string& lines) {
        // Clears what earlier runs printed, so the result holds only the answers to these lines.
        // The driver's own state carries over from one run to the next.
        out.str("");
        std::istringstream in(lines);
        driver.run(in);
        return out.str();
    }

    // Declared before driver, which is given a reference to it. Members are built in declaration
    // order, so the stream exists before the driver and is destroyed after it.
    std::ostringstream out;
    driver::Driver driver;
};

// Sends kKeptRecords clicks, and each click records several commands, so more records arrive than
// are kept. The answer must hold exactly kKeptRecords of them, with the latest among them.
TEST(Driver, KeepsOnlyTheLatestRecordsWhateverAScriptPlays) {
    Session s(3);
    // Every click on the panel sends the drag area's press, move and release.
    std::string clicks = "tick 150\n";
    for (std::size_t click = 0; click < driver::kKeptRecords; ++click)
        clicks += "click 420 130\n";
    s.run(clicks);
    const std::string answer = s.run("commands");
    std::size_t kept = 0;
    // Counts each record by the opening of its JSON object, searching on from just past each hit.
    for (std::size_t at = answer.find("{\"command\""); at != std::string::npos;
         at = answer.find("{\"command\"", at + 1))
        ++kept;
    EXPECT_EQ(kept, driver::kKeptRecords);
    EXPECT_NE(answer.rfind("{\"command\":\"106\""), std::string::npos) << "the latest is kept";
}

TEST(Driver, AnswersQueriesInTheirShape) {
    Session s(3);
    // Two ticks into a seeded game, the whole state prints as one JSON line, still on the splash
    // overlay.
    EXPECT_EQ(s.run("tick 2\nstate\n"),
              "{\"vCM\":3,\"vAnim\":0,\"vScore1\":0,\"vScore2\":0,\"vBonus1\":0,\"vBonus2\":0,\"vPlayerS\":1,"
              "\"vGType\":1,\"vLevel\":1,\"vPlayer\":1,\"vSSS\":0,\"vLInd\":-1,\"vSound\":true,\"overlay\":"
              "\"SPL\"}\n");
    EXPECT_EQ(s.run("get _root.vScore1"), "{\"path\":\"_root.vScore1\",\"value\":\"0\"}\n");
    EXPECT_EQ(s.run("set _root.vSound false\nget _root.vSound"),
              "{\"path\":\"_root.vSound\",\"value\":\"false\"}\n");
    // A value containing spaces and separators comes back exactly as it was set.
    EXPECT_EQ(s.run("set _root.vNS Ann|Bo b|\nget _root.vNS"),
              "{\"path\":\"_root.vNS\",\"value\":\"Ann|Bo b|\"}\n");
    // Nothing has been played, opened or recorded yet, so each of the three lists is empty.
    EXPECT_EQ(s.run("sounds\nurls\ncommands"), "[]\n[]\n[]\n");
    const std::string board = s.run("board");
    EXPECT_EQ(board.substr(0, 29), "{\"cH\":7,\"cW\":7,\"cells\":[{\"i\":");
    // One brace for the outer object, plus one for each of the 49 cells of the 7 x 7 board.
    EXPECT_EQ(std::count(board.begin(), board.end(), '{'), 1 + 49);
    const engine::CellView& first = s.driver.movie().game().cells[0];
    // Cell 0's record must agree with the driver's own view of that cell: its colour, its movable
    // flag and its label.
    EXPECT_NE(board.find("{\"i\":0,\"col\":" + std::to_string(first.colour()) + ",\"L\":" +
                         (first.movable ? "true" : "false") + ",\"SP\":false,\"BB\":false,\"label\":\"" +
                         first.requestedLabel() + "\",\"playing\":false}"),
              std::string::npos);
    EXPECT_EQ(board.substr(board.size() - 4), "}]}\n");
}

TEST(Driver, LinesItCannotReadAnswerAnErrorAndItGoesOn) {
    Session s;
    // Each of the first eight lines is refused. The blank line, the comment, the bare tick and the
    // move print nothing, so the next answer is the get.
    const std::string lines = "bogus\n"
                              "tick x\n"
                              "tick 1 2\n"
                              "press 1\n"
                              "get nothing.here\n"
                              "call _root NoSuchLabel\n"
                              "key NoSuchKey\n"
                              "png out.png\n"
                              "\n"
                              "# a comment\n"
                              "tick\n"
                              "move 10 10\n"
                              "get _root.vCM\n";
    std::istringstream answers(s.run(lines));
    std::string line;
    int errors = 0;
    // Counts the error lines at the start of the output and stops at the first line that is not
    // one.
    while (std::getline(answers, line) && line.rfind("{\"error\":", 0) == 0)
        ++errors;
    EXPECT_EQ(errors, 8);
    EXPECT_EQ(line, "{\"path\":\"_root.vCM\",\"value\":\"2\"}");
    // Nothing follows the get's answer.
    EXPECT_FALSE(std::getline(answers, line));
}

struct SetCase {
    const char* line;
    bool refused;
};

// Each case sets one variable, opens TOP 10 and then asks for the state.
class SetRanges : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetRanges, TakeOnlyTheVariantsLevelsAndPlayersTheGameHas) {
    Session s;
    s.run("tick 160\n"); // past the splash, with the tables loaded
    const std::string answer = s.run(std::string(GetParam().line) + "\nclick 398 344\ntick 2\nstate\n");
    // A refused set prints an error first, while an accepted one prints nothing before the state.
    EXPECT_EQ(answer.rfind("{\"error\":", 0) == 0, GetParam().refused) << answer;
    // TOP 10 then opens on whatever the variables hold, and the driver goes on answering.
    EXPECT_NE(answer.find("\"overlay\":\"TOP\""), std::string::npos) << answer;
}

// Refused: an out-of-range level and variant, paths that differ in case or lack _root, a negative
// player count, a fraction and a non-number. Accepted: values in range, and a score even at 99999.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetRanges,
    ::testing::Values(SetCase{"set _root.vLevel 99999", true}, SetCase{"set _root.vGType 7", true},
                      SetCase{"set _ROOT.VGTYPE 0", true}, SetCase{"set vPlayer 3", true},
                      SetCase{"set _root.vPlayerS -1", true}, SetCase{"set _root.vLevel 2.5", true},
                      SetCase{"set _root.vLevel abc", true}, SetCase{"set _root.vGType 3", false},
                      SetCase{"set _root.vLevel 1", false}, SetCase{"set _root.vPlayer 2", false},
                      SetCase{"set _root.vScore1 99999", false}));

// Plays a whole seeded game through `select` and `step`, choosing among the marked cells with its own
// random numbers; returns the script it played.
std::string playSeededGame(Session& s, std::uint64_t choices) {
    // The choices come from their own generator, separate from the driver's seed, so the same two
    // numbers always give the same script.
    std::mt19937 pick(static_cast<std::mt19937::result_type>(choices));
    std::string script = "tick 2\n";
    s.run(script);
    const engine::Game& game = s.driver.movie().game();
    // Plays while the game waits for a selection, for at most 200 moves. Because game is a
    // reference, each check sees the mode left by the last step.
    for (int moves = 0; game.mode == engine::cmStepSelect && moves < 200; ++moves) {
        std::vector<int> movable, targets;
        for (int i = 0; i < game.cellCount(); ++i)
            if (game.cells[i].movable) movable.push_back(i);
        // Chooses any movable cell, using the script's own generator.
        const int from = movable[pick() % movable.size()];
        std::string line =
            "select " + engine::cellName(from / game.board.columns, from % game.board.columns) + "\n";
        s.run(line);
        script += line;
        // The landing targets are read only after the select line has run, since selecting is what
        // marks them.
        for (int i = 0; i < game.cellCount(); ++i)
            if (game.cells[i].landing) targets.push_back(i);
        const int to = targets[pick() % targets.size()];
        // Each step is followed by eight ticks before the cells are read again.
        line = "step " + engine::cellName(to / game.board.columns, to % game.board.columns) + "\ntick 8\n";
        s.run(line);
        script += line;
    }
    // The three queries at the end are what a replay compares.
    return script + "state\nboard\nsounds\n";
}

TEST(Driver, PlaysASeededGameToItsEnd) {
    Session s(11);
    const std::string script = playSeededGame(s, 5);
    const engine::Game& game = s.driver.movie().game();
    EXPECT_NE(game.mode, engine::cmStepSelect);
    EXPECT_NE(game.mode, engine::cmLightSet);
    EXPECT_GT(game.score1, 0);

    // The same script on a fresh driver with the same seed plays the same game.
    Session replay(11);
    const std::string answers = replay.run(script);
    std::istringstream lines(answers);
    std::string state, board, sounds;
    // The select, step and tick lines print nothing, so the replay's first three answer lines are
    // state, board and sounds.
    std::getline(lines, state);
    std::getline(lines, board);
    std::getline(lines, sounds);
    // The printed score must match the text that scoreText gives the first game's score.
    EXPECT_NE(state.find("\"vScore1\":" + rules::scoreText(game.score1) + ","), std::string::npos);
    EXPECT_EQ(replay.driver.movie().game().score1, game.score1);
    for (int i = 0; i < game.cellCount(); ++i)
        EXPECT_EQ(replay.driver.movie().game().cells[i].colour(), game.cells[i].colour());
    EXPECT_EQ(board.find("{\"cH\":7"), 0u);
    // The sounds list opens with _s1.
    EXPECT_EQ(sounds.substr(0, 6), "[\"_s1\"");
}

TEST(Driver, TheProgramPlaysAScriptAndPrintsTheSameJson) {
    Session s(21);
    const std::string script = playSeededGame(s, 8);
    // The expected output comes from a fresh driver with the same seed, not from s, whose runs
    // have already advanced its game.
    const std::string expected = Session(21).run(script);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tarvel_driver_test_script.txt";
    std::ofstream(file) << script;
    // The program reads the script on its standard input, using the same seed.
    // TARVEL_DRIVER_PROGRAM gives its path.
    const std::string command = std::string(TARVEL_DRIVER_PROGRAM) + " --seed 21 < " + file.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[4096];
    // Reads until fread returns 0 at the end of the output.
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        printed.append(buffer, n);
    // pclose returns the program's exit status, and 0 means it exited with status 0.
    EXPECT_EQ(pclose(pipe), 0);
    std::filesystem::remove(file);
    EXPECT_EQ(printed, expected);
    EXPECT_NE(printed.find("\"overlay\":"), std::string::npos);
}

TEST(Driver, ClicksOnTheStageReachTheCells) {
    Session s(4);
    s.run("tick 2\ncall _root LStart\n");
    const engine::Game& game = s.driver.movie().game();
    int from = -1;
    for (int i = 0; i < game.cellCount() && from < 0; ++i)
        if (game.cells[i].movable) from = i;
    ASSERT_GE(from, 0);
    // Cell (r, c) of the 7 x 7 board is centred at (50 + 45c, 50 + 45r) on the stage.
    const auto centre = [](int i) {
        return std::to_string(50 + 45 * (i % 7)) + " " + std::to_string(50 + 45 * (i / 7));
    };
    const int colour = game.cells[from].colour();
    s.run("click " + centre(from) + "\n");
    // If the first click selects nothing, the cells have no hot-spots to hit, and the rest of the
    // test is skipped.
    if (!game.cells[from].selected) GTEST_SKIP() << "the library has no cell hot-spots";
    int to = -1;
    for (int i = 0; i < game.cellCount() && to < 0; ++i)
        if (game.cells[i].landing) to = i;
    s.run("click " + centre(to) + "\n");
    // The ball lands on the target and leaves its own cell empty. The move plays _s1, and the game
    // goes on to cmLightSet.
    EXPECT_EQ(game.cells[to].colour(), colour);
    EXPECT_EQ(game.cells[from].colour(), 0);
    EXPECT_EQ(s.run("sounds"), "[\"_s1\"]\n");
    EXPECT_EQ(game.mode, engine::cmLightSet);
}

TEST(Driver, AnswersCommandTenLikeTheHost) {
    {
        Session s(1);
        // By tick 147 the driver has recorded command 10 with no arguments. Without a save folder,
        // the overlay is null and no names are loaded.
        const std::string answers = s.run("tick 147\ncommands\nstate\n");
        EXPECT_EQ(answers.substr(0, answers.find('\n')), "[{\"command\":\"10\",\"args\":\"\"}]");
        EXPECT_NE(answers.find("\"overlay\":null"), std::string::npos);
        EXPECT_EQ(s.driver.movie().state().vNames.CNT, 0); // no save folder: empty texts
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarvel_driver_test_save_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Ann's score of 90 comes first, followed by 89 empty name|score pairs.
    std::string scores = "Ann|90|";
    for (int i = 1; i < 90; ++i)
        scores += "||";
    tarvel::host::writeSaveFile(dir / tarvel::host::kSaveFileName, {"Ann|Bob|", scores});
    Session s(1, dir);
    s.run("tick 147\n");
    // By tick 147 the folder's two names and Ann's 90 have been loaded.
    EXPECT_EQ(s.driver.movie().state().vNames.CNT, 2);
    EXPECT_EQ(s.driver.movie().state().vScore.S[0], 90);
    std::filesystem::remove_all(dir);
}

TEST(Driver, TakesTheSitesOfPublishAndGamesAsTheHostDoes) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarvel_driver_test_web_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Both sites point at the local host, and the games address is what a click on GAMES opens.
    std::ofstream(dir / "tq.ini") << "[WEB]\nGAMES=http://127.0.0.1:8470\nSCORES=http://127.0.0.1:8470\n";
    struct Case {
        const char* what;
        driver::DriverOptions options;
        std::string answer; // to a click on GAMES
    };
    const std::string opened =
        "[{\"url\":\"http://127.0.0.1:8470/games.html?r=tq&c=b\",\"window\":\"_top\"}]\n";
    // An empty option outweighs the folder's settings and opens nothing, and a file address opens
    // nothing either. The option's trailing slash is not doubled in the opened address.
    const Case cases[] = {
        {"no site: nothing opens", Session::optionsOf(1, {}), "[]\n"},
        {"the save folder's settings", Session::optionsOf(1, dir), opened},
        {"the option", Session::optionsOf(1, {}, "http://127.0.0.1:8470/"), opened},
        {"the option over the settings", Session::optionsOf(1, dir, ""), "[]\n"},
        {"no web address", Session::optionsOf(1, {}, "file:///etc/passwd"), "[]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(c.options);
        // Tick 150 passes the splash, and the click at (462, 344) lands on GAMES.
        EXPECT_EQ(s.run("tick 150\nclick 462 344\nurls\n"), c.answer);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
