// SPDX-License-Identifier: GPL-3.0-or-later
// The main timeline: start-up values, the loop calling Main twice a frame, the command modes, the
// animation gate and LStart, on the whole movie.
#include "game_fixture.hpp"

#include "movie/flow/flow.hpp"

#include <stdexcept>

namespace {

using tarvel_test::GameFixture;

TEST(StartUp, FrameOneSetsTheSharedValuesAndBuildsTheSmallBoard) {
    GameFixture f;
    player::Clip& root = f.root;
    // Each expected value is the string form of the root variable, so flags read as "true" or
    // "false" and vNS and vTS start as empty text.
    const std::pair<const char*, const char*> values[] = {
        {"cW", "7"},          {"cH", "7"},         {"cN", "_f"},          {"cmNothing", "0"},
        {"cmStart", "1"},     {"cmLightSet", "2"}, {"cmStepSelect", "3"}, {"cmGameOver", "4"},
        {"cmEnterName", "5"}, {"cmShowTop", "6"},  {"vSplR", "-1"},       {"vSplC", "-1"},
        {"vCM", "1"},         {"vScore1", "0"},    {"vScore2", "0"},      {"vBonus1", "0"},
        {"vBonus2", "0"},     {"vSSS", "0"},       {"vLInd", "0"},        {"vTopShow", "false"},
        {"vLevel", "1"},      {"vGType", "1"},     {"vPlayer", "1"},      {"vPlayerS", "1"},
        {"vAnim", "0"},       {"vSound", "true"},  {"vNS", ""},           {"vTS", ""},
    };
    for (auto [name, value] : values)
        EXPECT_EQ(root.getVariable(name).toString(), value) << name;
    // The name memory starts with a single entry, "Anonymous", which the menus can show before any
    // name is entered.
    EXPECT_EQ(f.movie.state().vNames.CNT, 1);
    EXPECT_EQ(f.movie.state().vNames.Get(0), "Anonymous");
    EXPECT_EQ(f.movie.flow().screenOnShow(), flow::kSplashName);
    EXPECT_EQ(root.attachedAt(flow::kSplashDepth)->name(), "SPL");
    // The board clip is found under the name held in cN; it exists from frame one but stays hidden
    // until the first game deals.
    player::Clip* board = f.clip("_f");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->visible());
    // 49 cells is cW times cH, 7 by 7.
    EXPECT_EQ(f.game.cells.size(), 49u);
    for (const char* item : {"L", "SC1", "SC2", "n1", "n2"})
        EXPECT_NE(f.clip(item), nullptr) << item;
    EXPECT_EQ(f.clip("L")->currentFrame(), 1);
}

TEST(StartUp, AMovieWithoutALibraryOfClipsIsRefused) {
    // A forgotten library would otherwise give a game whose clips are all missing.
    movie::MovieOptions options;
    options.seed = 1;
    // The options carry only a seed and no clip library, so the constructor must throw rather than
    // build a movie.
    EXPECT_THROW(movie::Movie{std::move(options)}, std::invalid_argument);
}

TEST(MainLoop, FirstGameIsPlayableFromTheSecondFrame) {
    GameFixture f;
    f.movie.tick();
    EXPECT_EQ(f.game.mode, engine::cmLightSet); // the first pass through frame 2 deals
    EXPECT_TRUE(f.clip("_f")->visible());
    // Dealing all 49 cells moves the supply cursor past each of them.
    EXPECT_EQ(f.game.supply.cursor, 49);
    f.movie.tick();
    // Either mode is accepted: by the second pass the deal may still wait for step selection or
    // may already have settled.
    EXPECT_TRUE(f.game.mode == engine::cmStepSelect || f.game.mode == engine::cmNothing);
}

TEST(MainLoop, MainRunsTwiceAFrame) {
    GameFixture f;
    // Two ticks bring the playhead onto the looping frame before the count is set.
    f.movie.tick(2);
    f.game.mode = engine::cmNothing; // an overlay is open: the loop only counts down
    f.game.animations = 9;
    f.movie.tick();
    // One frame takes 9 to 7, so Main runs twice per tick; three more ticks take 7 to 1.
    EXPECT_EQ(f.game.animations, 7);
    f.movie.tick(3);
    EXPECT_EQ(f.game.animations, 1);
    f.movie.tick();
    // From 1, the second call of the frame finds zero and leaves it there instead of going to -1.
    EXPECT_EQ(f.game.animations, 0);
    f.game.animations = -3; // below zero is left alone
    f.movie.tick();
    EXPECT_EQ(f.game.animations, -3);
    EXPECT_EQ(f.game.mode, engine::cmNothing);
}

TEST(MainLoop, ScreenModesOpenTheirScreenOnceAndClearTheMode) {
    struct Case {
        int mode;
        const char* routine;
        bool topShow;
    };
    const Case cases[] = {{engine::cmGameOver, flow::routines::GameOver, false},
                          {engine::cmEnterName, flow::routines::EnterName, false},
                          {engine::cmShowTop, flow::routines::ShowTop, true}};
    // Each mode gets a fresh fixture, so one screen's mode or vTopShow cannot carry into the next
    // case.
    for (const Case& c : cases) {
        GameFixture f;
        f.movie.tick(2);
        int opened = 0;
        // The routine is swapped for a counter, so the test counts calls without drawing the
        // screen.
        f.root.setFunction(c.routine, [&opened](player::Clip&, std::span<const player::Value>) {
            ++opened;
            return player::Value();
        });
        f.game.mode = c.mode;
        // Three ticks make six calls of Main; only one may open the screen, because the first
        // clears the mode to cmNothing.
        f.movie.tick(3);
        EXPECT_EQ(opened, 1) << c.routine;
        EXPECT_EQ(f.game.mode, engine::cmNothing) << c.routine;
        // Only the top-ten screen sets vTopShow.
        EXPECT_EQ(f.movie.state().vTopShow, c.topShow) << c.routine;
    }
}

// Frames from a change until the loop has recomputed the board.
int framesUntilRecomputed(GameFixture& f) {
    int frames = 0;
    // The cap of 100 frames ends the loop if the mode never leaves cmLightSet.
    while (f.game.mode == engine::cmLightSet && frames < 100) {
        f.movie.tick();
        ++frames;
        if (f.game.mode != engine::cmLightSet) {
            // The mode may leave cmLightSet only once the animation count has reached zero.
            EXPECT_EQ(f.game.animations, 0);
        }
    }
    return frames;
}

TEST(AnimationGate, RecomputesNoSoonerThanFiveFramesAfterAMoveAndTenAfterAnUndo) {
    // Both variants must keep the same gate of five to seven frames after a move and ten to twelve
    // after an undo.
    for (int variant : {engine::kRemover, engine::kColorLife}) {
        GameFixture f;
        f.newGame(1, variant, 1);
        f.setBoard(tarvel_test::kCheckered7);
        f.move(3, 1, 3, 3);
        const int afterMove = framesUntilRecomputed(f);
        EXPECT_GE(afterMove, 5) << variant;
        EXPECT_LE(afterMove, 7) << variant;
        EXPECT_EQ(f.game.mode, engine::cmStepSelect);
        f.undo();
        const int afterUndo = framesUntilRecomputed(f);
        EXPECT_GE(afterUndo, 10) << variant;
        EXPECT_LE(afterUndo, 12) << variant;
    }
}

TEST(AnimationGate, BallClipsReportTheEndOfTheirAnimations) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    ASSERT_NE(f.clip("_f.b0301"), nullptr);
    f.move(3, 1, 3, 3);
    // The move starts 13 animations in total.
    ASSERT_EQ(f.game.animations, 13);
    f.movie.tick(4); // the vanishing balls end on their fourth frame
    // Four ticks bring the count to 3, lower than Main's eight decrements alone would, so the ball
    // clips also lower it as their animations end.
    EXPECT_EQ(f.game.animations, 13 - 8 - 2);
    f.movie.tick(); // the appearing ball on its fifth
    EXPECT_EQ(f.game.animations, 0);
    EXPECT_EQ(f.cell(3, 1).requestedLabel(), "h1");
    // Once its appearing ball has played, the cell's clip is back on frame 1.
    EXPECT_EQ(f.clip("_f.b0301")->currentFrame(), 1);
}

TEST(AnimationGate, NewGameWhileAMoveAnimatesWaitsForTheCountdown) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.move(3, 1, 3, 3);
    f.movie.tick(2);
    const int left = f.game.animations;
    f.engine.Start(); // the restart button
    // The restart leaves the running count untouched, so the new game waits for the old move's
    // animations.
    EXPECT_EQ(f.game.animations, left);
    const int frames = framesUntilRecomputed(f);
    // Two decrements a frame, rounded up: with 7 left, the gate opens after 4 frames.
    EXPECT_EQ(frames, (left + 1) / 2);
}

TEST(LStart, WithoutSavedTextsEmptiesTheNamesAndRemovesTheSplash) {
    GameFixture f;
    f.movie.tick(3);
    // An entry is added first, so the test can see whether an empty score text keeps the tables.
    f.movie.state().vScore.Add("Bo", 50, 0);
    f.movie.stage().TCallLabel("_root", "LStart");
    EXPECT_EQ(f.movie.state().vNames.CNT, 0);
    EXPECT_EQ(f.movie.state().vScore.S[0], 50); // an empty score text keeps the tables
    EXPECT_EQ(f.clip("SPL"), nullptr);
    EXPECT_EQ(f.movie.flow().screenOnShow(), "");
    EXPECT_EQ(f.root.currentFrame() == 2 || f.root.currentFrame() == 3, true); // the playhead stays
}

TEST(LStart, ReadsTheTextsTheHostHandsOver) {
    GameFixture f;
    f.movie.stage().SetVariable("_root.vNS", "Ann|Bob|");
    // Ann's entry followed by 89 empty pairs gives the full 90 entries, 180 separators in all.
    std::string scores = "Ann|120|";
    for (int i = 1; i < 90; ++i)
        scores += "||";
    f.movie.stage().SetVariable("_root.vTS", scores);
    f.movie.stage().TCallLabel("_root", "LStart");
    EXPECT_EQ(f.movie.state().vNames.CNT, 2);
    EXPECT_EQ(f.movie.state().vNames.Get(1), "Bob");
    // LStart clears vNS once it has read the names.
    EXPECT_EQ(f.movie.stage().GetVariable("_root.vNS"), "");
    EXPECT_EQ(f.movie.state().vScore.N[0], "Ann");
    EXPECT_EQ(f.movie.state().vScore.S[0], 120);
    EXPECT_FALSE(f.movie.state().vScore.S[1].has_value());
}

TEST(Splash, AsksTheHostForTheSavedTextsOnceOnItsFrame148) {
    GameFixture f; // its host does not answer
    int sentOnTick = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        f.movie.tick();
        // Only the first tick on which a command appears is kept, so a later repeat would still
        // show in the command list below.
        if (!f.tester.commands.empty() && !sentOnTick) sentOnTick = tick;
    }
    // Running 400 ticks, far past frame 148, shows the request for the saved texts is sent exactly
    // once.
    ASSERT_EQ(f.tester.commandCodes(), std::vector<std::string>{"10"});
    EXPECT_EQ(sentOnTick, 147); // frame 1 is drawn at load, frame 148 after 147 ticks
    EXPECT_EQ(f.movie.flow().screenOnShow(), flow::kSplashName); // nobody answered
}

TEST(RootVariables, TheHostAndClipsSeeTheGamesValues) {
    GameFixture f;
    f.newGame(1, engine::kRemover, 1);
    f.setBoard(tarvel_test::kCheckered7);
    f.move(3, 1, 3, 3);
    EXPECT_EQ(f.movie.stage().GetVariable("_root.vScore1"), "10");
    // Root variable names are looked up without regard to letter case.
    EXPECT_EQ(f.movie.stage().GetVariable("_root.VSCORE1"), "10");
    f.movie.stage().SetVariable("_root.vSound", "false");
    EXPECT_FALSE(f.game.sound);
    // A write to cW is ignored: the game's board keeps 7 columns.
    f.movie.stage().SetVariable("_root.cW", "99"); // the board size is not the movie's to change
    EXPECT_EQ(f.game.board.columns, 7);
    // A clip lowering vAnim lowers the game's count, here from 13 to 12.
    f.root.setVariable("vAnim", f.root.getVariable("vAnim").toNumber() - 1);
    EXPECT_EQ(f.game.animations, 12);
}

} // namespace
