// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against a fake desktop, with a small movie on the real player and real settings and save
// files in a folder of their own.
#include "host/desktop_scale.hpp"
#include "host/end_signals.hpp"
#include "host/fMain.hpp"
#include "host/game_choices.hpp"
#include "host/game_file.hpp"
#include "host/messages.hpp"
#include "host/save_file.hpp"
#include "host/settings_file.hpp"
#include "host/size_steps.hpp"
#include "host/whole_file.hpp"

#include "i18n/mo_file.hpp"
#include "movie/commands.hpp"
#include "movie/flow/score_records.hpp"
#include "movie/flow/score_tables.hpp"
#include "movie/names.hpp"

#include "rules/record.hpp"
#include "tests/rules/played_game.hpp"

#include "fake_platform.hpp"
#include "temporary_folder.hpp"
#include "window_movie.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace tarvel::host {
namespace {

using testing::FakePlatform;
using testing::TemporaryFolder;
using testing::WindowMovie;

std::string settingsText(int width, int height) {
    return "[SYSTEM]\nWIDTH=" + std::to_string(width) + "\nHEIGHT=" + std::to_string(height) + "\n";
}

class MainWindow : public ::testing::Test {
protected:
    TemporaryFolder folder;
    FakePlatform platform;
    std::unique_ptr<WindowMovie> movie = std::make_unique<WindowMovie>();
    std::unique_ptr<TfmMain> form;

    // Starts the program with `settings` as the settings file (none when empty).
    void start(const std::string& settings = "") {
        if (!settings.empty()) testing::writeFile(folder / "tq.ini", settings);
        form = std::make_unique<TfmMain>(movie->stage, platform, folder.path());
        form->Show();
    }
    // Starts the program again on the same folder, as a second run does.
    void restart() {
        form.reset();
        movie = std::make_unique<WindowMovie>();
        platform = FakePlatform{};
        start();
    }

    // The window pixel that shows stage point `p`.
    std::pair<int, int> windowPixel(player::Point p) const {
        player::Point view = movie->stage.viewTransform().apply(p);
        return {static_cast<int>(view.x), static_cast<int>(view.y)};
    }
    void clickStage(player::Point p) {
        auto [x, y] = windowPixel(p);
        form->mouseMoved({}, x, y);
        form->mousePressed(MouseButton::Left, {}, x, y);
        form->mouseReleased(MouseButton::Left, {}, x, y);
    }

    // The window shows the movie as it must at its current size: cut to the corner ellipse of its width,
    // the player one pixel narrower than the window and shown, with the keyboard focus.
    void expectWindowDressedFor(int width, int height, int ellipse) {
        EXPECT_EQ(platform.window.width, width);
        EXPECT_EQ(platform.window.height, height);
        EXPECT_EQ(platform.shape, (RoundedShape{width, height, ellipse}));
        EXPECT_EQ(form->playerBounds(), (PixelRect{0, 0, width - 1, height}));
        EXPECT_EQ(movie->stage.viewWidth(), width - 1);
        EXPECT_EQ(movie->stage.viewHeight(), height);
        EXPECT_TRUE(movie->stage.shown());
        EXPECT_TRUE(movie->stage.hostFocus());
        EXPECT_GT(platform.focusRequests, 0);
    }
};

// ---- start-up ---------------------------------------------------------------------------------------------

struct StartCase {
    std::string settings; // empty: no settings file
    PixelRect screen;
    PixelRect window;
    int ellipse;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "settings \"" << c.settings << "\" on a " << c.screen.width << "x" << c.screen.height << " screen";
}

class StartUp : public MainWindow, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, OpensCentredAtTheStoredSizeKeptOnTheScreen) {
    const StartCase& c = GetParam();
    platform.screen = c.screen;
    start(c.settings);
    EXPECT_TRUE(platform.visible);
    EXPECT_EQ(platform.window, c.window);
    expectWindowDressedFor(c.window.width, c.window.height, c.ellipse);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StartUp,
    ::testing::Values(
        // No settings file: the default size.
        StartCase{"", {0, 0, 1280, 1024}, {320, 272, 640, 480}, 24},
        StartCase{settingsText(800, 600), {0, 0, 1280, 1024}, {240, 212, 800, 600}, 30},
        StartCase{"[system]\nwidth=0x400\nHeight=$300\n", {0, 0, 1280, 1024}, {128, 128, 1024, 768}, 38},
        StartCase{"[SYSTEM]\nWIDTH=abc\nHEIGHT=480\n", {0, 0, 1280, 1024}, {320, 272, 640, 480}, 24},
        // Halves are cut off.
        StartCase{settingsText(512, 384), {0, 0, 1281, 1025}, {384, 320, 512, 384}, 19},
        // Whatever the file says, the window opens at the nearest of the four sizes that the size buttons
        // give and that fits whole on the screen, so it can always be used and left through its own buttons.
        StartCase{settingsText(700, 500), {0, 0, 1280, 1024}, {320, 272, 640, 480}, 24},
        StartCase{settingsText(640, 100), {0, 0, 1280, 1024}, {320, 272, 640, 480}, 24},
        StartCase{"[SYSTEM]\nWIDTH=-5\n", {0, 0, 1280, 1024}, {384, 320, 512, 384}, 19},
        StartCase{settingsText(0, 0), {0, 0, 1280, 1024}, {384, 320, 512, 384}, 19},
        StartCase{settingsText(1, 1), {0, 0, 1280, 1024}, {384, 320, 512, 384}, 19},
        StartCase{"[SYSTEM]\nWIDTH=640\nHEIGHT=0x7fffffff\n", {0, 0, 1280, 1024}, {320, 272, 640, 480}, 24},
        StartCase{settingsText(40000, 300), {0, 0, 1280, 1024}, {128, 128, 1024, 768}, 38},
        StartCase{
            settingsText(-2147483647 - 1, -2147483647 - 1), {0, 0, 1280, 1024}, {384, 320, 512, 384}, 19},
        // Larger than the screen: the largest size that fits.
        StartCase{settingsText(1024, 768), {0, 0, 800, 600}, {0, 0, 800, 600}, 30},
        StartCase{settingsText(1024, 768), {0, 0, 1280, 700}, {240, 50, 800, 600}, 30},
        // A screen smaller than every size: the smallest, from the screen's top-left corner.
        StartCase{settingsText(1024, 768), {0, 0, 400, 300}, {0, 0, 512, 384}, 19}));

TEST_F(MainWindow, TheSizeItOpensAtIsTheSizeWrittenBack) {
    start(settingsText(700, 500));
    movie->send("10");
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{640, 480}));
}

TEST_F(MainWindow, LaterResizesCentreWithoutKeepingTheWindowOnTheScreen) {
    platform.screen = {0, 0, 641, 481};
    start(settingsText(640, 480));
    ASSERT_EQ(platform.window, (PixelRect{0, 0, 640, 480}));
    movie->send("102");
    // (641 - 800) / 2 and (481 - 600) / 2, cut toward zero.
    EXPECT_EQ(platform.window, (PixelRect{-79, -59, 800, 600}));
}

// ---- size steps
// --------------------------------------------------------------------------------------------

struct StepCase {
    std::string command;
    WindowSize from;
    int screenWidth;
    WindowSize to;
    int ellipse;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.command << " at " << c.from.width << "x" << c.from.height << " on a screen " << c.screenWidth
        << " wide";
}

class SizeSteps : public MainWindow, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SizeSteps, TheWidthAloneChoosesTheNextSize) {
    const StepCase& c = GetParam();
    // Short enough that the seed's steps hold (see ScaledSteps for screens that hold them twice).
    platform.screen = {0, 0, c.screenWidth, 1000};
    start(settingsText(c.from.width, c.from.height));
    int callsBefore = platform.calls;
    movie->send(c.command);
    if (c.to == c.from) {
        EXPECT_EQ(platform.calls, callsBefore) << "the window was touched";
        return;
    }
    EXPECT_EQ(platform.window.left, (c.screenWidth - c.to.width) / 2);
    EXPECT_EQ(platform.window.top, (1000 - c.to.height) / 2);
    expectWindowDressedFor(c.to.width, c.to.height, c.ellipse);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SizeSteps,
    ::testing::Values(
        // Up: from 512 on any screen, above that only on a screen wider than the window is now.
        StepCase{"102", {512, 384}, 512, {640, 480}, 24}, StepCase{"102", {512, 384}, 3000, {640, 480}, 24},
        StepCase{"102", {640, 480}, 640, {640, 480}, 24}, StepCase{"102", {640, 480}, 641, {800, 600}, 30},
        StepCase{"102", {800, 600}, 800, {800, 600}, 30}, StepCase{"102", {800, 600}, 1024, {1024, 768}, 38},
        StepCase{"102", {1024, 768}, 4000, {1024, 768}, 38},
        // Down: no screen test.
        StepCase{"103", {1024, 768}, 1024, {800, 600}, 30}, StepCase{"103", {800, 600}, 4000, {640, 480}, 24},
        StepCase{"103", {640, 480}, 4000, {512, 384}, 19},
        StepCase{"103", {512, 384}, 4000, {512, 384}, 19}));

// ---- larger screens -------------------------------------------------------------------------------------

struct ScaledCase {
    std::int32_t desktopScale;
    PixelRect screen;
    std::string settings;
    WindowSize opens;
    int ellipse;
    WindowSize largest; // where enlarging stops
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << "scale " << c.desktopScale << " on a " << c.screen.width << "x" << c.screen.height << " screen";
}

class ScaledSteps : public MainWindow, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledSteps, FollowTheDesktopsScaleOrAScreenThatHoldsTheLargestSizeTwice) {
    const ScaledCase& c = GetParam();
    platform.screen = c.screen;
    platform.scale = c.desktopScale;
    start(c.settings);
    expectWindowDressedFor(c.opens.width, c.opens.height, c.ellipse);
    for (int i = 0; i < 4; ++i)
        movie->send("102");
    EXPECT_EQ((WindowSize{platform.window.width, platform.window.height}), c.largest);
    for (int i = 0; i < 4; ++i)
        movie->send("103");
    EXPECT_EQ((WindowSize{platform.window.width, platform.window.height}),
              (WindowSize{c.largest.width / 2, c.largest.height / 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaledSteps,
    ::testing::Values(
        // A common screen: the seed's steps.
        ScaledCase{1, {0, 0, 1920, 1080}, "", {640, 480}, 24, {1024, 768}},
        // Twice the largest size fits: every step doubles, and so does its rounding. A stored size opens
        // at the nearest doubled step.
        ScaledCase{1, {0, 0, 3840, 2160}, "", {1024, 768}, 38, {2048, 1536}},
        ScaledCase{1, {0, 0, 3840, 2160}, settingsText(1600, 1200), {1600, 1200}, 60, {2048, 1536}},
        ScaledCase{2, {0, 0, 3840, 2160}, settingsText(1280, 960), {1280, 960}, 48, {2048, 1536}},
        // The desktop says 2 on a screen too small for the largest doubled step: it opens at what fits, and
        // enlarging goes on while the screen is wider than the window, as it does at the seed's sizes.
        ScaledCase{2, {0, 0, 1920, 1200}, "", {1024, 768}, 38, {2048, 1536}},
        // Three times on a screen that holds it.
        ScaledCase{1, {0, 0, 5120, 2880}, "", {1536, 1152}, 57, {3072, 2304}}));

TEST(DesktopScale, TheFirstHintThatSaysSomethingUsableWins) {
    struct Case {
        ScaleHints hints;
        std::int32_t scale;
    } cases[] = {
        {{}, 1},
        {{"2", {}, {}}, 2},
        {{" 3 ", "Xft.dpi:\t96\n", 96.0}, 3},
        // GDK_SCALE must be a whole number of 1 or more; otherwise the next hint speaks.
        {{"0", "Xft.dpi:\t192\n", {}}, 2},
        {{"1.5", {}, 192.0}, 2},
        {{"two", {}, {}}, 1},
        {{{}, "Xcursor.size:\t24\nXft.dpi:\t144\n", 96.0}, 2},
        {{{}, "Xft.antialias:\t1\n", 96.0}, 1},
        {{{}, "Xft.dpi:\tlarge\n", 288.0}, 3},
        {{{}, {}, 120.0}, 1},
        {{{}, {}, 1e9}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopScale(c.hints), c.scale)
            << c.hints.gdkScale.value_or("-") << " / " << c.hints.xResources.value_or("-") << " / "
            << c.hints.displayDpi.value_or(0);
}

// ---- full screen ------------------------------------------------------------------------------------------

class FullScreen : public MainWindow {
protected:
    void SetUp() override {
        platform.screen = {0, 0, 1920, 1080};
        start(settingsText(800, 600));
    }
    void expectFullScreen() {
        EXPECT_TRUE(form->fullScreen());
        EXPECT_TRUE(platform.fullScreen);
        EXPECT_EQ(platform.window, (PixelRect{0, 0, 1920, 1080}));
        // No rounded corners; the stage as large as fits, centred, the stage's border around it.
        EXPECT_EQ(platform.shape, (RoundedShape{1920, 1080, 0}));
        EXPECT_EQ(form->playerBounds(), (PixelRect{240, 0, 1440, 1080}));
        EXPECT_EQ(movie->stage.viewWidth(), 1440);
        EXPECT_EQ(form->aroundColour(), 0x999999u);
    }
    void expectWindowed() {
        EXPECT_FALSE(form->fullScreen());
        EXPECT_FALSE(platform.fullScreen);
        expectWindowDressedFor(800, 600, 30);
        EXPECT_EQ(form->aroundColour(), 0xF0F0F0u);
    }
};

TEST_F(FullScreen, F11SwitchesItOnAndOffWithoutReachingTheMovie) {
    form->keyPressed(player::keys::F11, {});
    expectFullScreen();
    form->keyPressed(player::keys::F11, {});
    expectWindowed();
    EXPECT_TRUE(movie->keys.empty());
}

TEST_F(FullScreen, ADoubleClickOnTheTitleAreaSwitchesItWhereASingleOneDrags) {
    // The window pixel of a stage point, wherever the player sits in the window.
    auto pixel = [this](player::Point p) {
        auto [x, y] = windowPixel(p);
        return std::pair{x + form->playerBounds().left, y + form->playerBounds().top};
    };
    auto press = [this, &pixel](player::Point p, int clicks) {
        auto [x, y] = pixel(p);
        form->mousePressed(MouseButton::Left, {}, x, y, clicks);
        form->mouseReleased(MouseButton::Left, {}, x, y);
    };
    const player::Point panel{400, 200}, board{150, 200};
    platform.leftButton = true;
    press(panel, 1);
    EXPECT_FALSE(form->fullScreen());
    // On the board a double click is two clicks of the game.
    press(board, 2);
    EXPECT_FALSE(form->fullScreen());
    press(panel, 2);
    expectFullScreen();
    // Only the single clicks' drags were posted; a double click's second press is no drag.
    EXPECT_EQ(std::count_if(platform.posted.begin(), platform.posted.end(),
                            [](const PostedMouseEvent& e) { return e.kind == PostedMouse::Down; }),
              1);
    platform.posted.clear();

    press(panel, 2);
    expectWindowed();
}

TEST_F(FullScreen, TheWindowDoesNotDragAndItsSizeButtonsRest) {
    form->keyPressed(player::keys::F11, {});
    platform.leftButton = true;
    form->mousePressed(MouseButton::Left, {}, 500, 500);
    platform.cursor = {platform.cursor.x + 40, platform.cursor.y + 40};
    form->mouseMoved({}, 540, 540);
    platform.deliverPosted(*form);
    // The border beside the stage is the window's own: no drag there either.
    form->mouseReleased(MouseButton::Left, {}, 540, 540);
    form->mousePressed(MouseButton::Left, {}, 10, 500);
    form->mouseMoved({}, 60, 500);
    platform.deliverPosted(*form);
    form->mouseReleased(MouseButton::Left, {}, 60, 500);
    EXPECT_FALSE(form->dragging());
    movie->send("102");
    movie->send("103");
    expectFullScreen();
}

TEST_F(FullScreen, EscapeLeavesItOnlyWhenNoScreenOfTheGameTakesEscape) {
    form->keyPressed(player::keys::F11, {});
    movie->escapeInUse = true;
    form->keyPressed(player::keys::Escape, {});
    expectFullScreen();
    EXPECT_EQ(movie->keys, (std::vector<int>{player::keys::Escape}));
    movie->escapeInUse = false;
    form->keyPressed(player::keys::Escape, {});
    expectWindowed();
    EXPECT_EQ(movie->keys.size(), 1u);
    // Windowed, Escape is the movie's.
    form->keyPressed(player::keys::Escape, {});
    EXPECT_EQ(movie->keys.size(), 2u);
}

TEST_F(FullScreen, IsKeptInTheSettingsWithTheWindowedSize) {
    form->keyPressed(player::keys::F11, {});
    EXPECT_EQ(testing::readFile(folder / "tq.ini"), settingsText(800, 600) + "[OPTIONS]\nFULLSCREEN=1\n");
    movie->send("10");
    form->CloseRequest();
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{800, 600}));

    form.reset();
    movie = std::make_unique<WindowMovie>();
    platform = FakePlatform{};
    platform.screen = {0, 0, 1920, 1080};
    start();
    expectFullScreen();
    form->keyPressed(player::keys::F11, {});
    expectWindowed();
    EXPECT_FALSE(loadFullScreen(folder / "tq.ini"));
}

// ---- dragging
// ----------------------------------------------------------------------------------------------

TEST_F(MainWindow, PressingOnTheMovieAndMovingDragsTheWindowAfterEachHandlerHasReturned) {
    start();
    const PixelRect before = platform.window;
    platform.leftButton = true;
    form->mousePressed(MouseButton::Left, {}, platform.cursor.x - before.left,
                       platform.cursor.y - before.top);
    // The movie's 104 has been posted, not handled.
    EXPECT_FALSE(form->dragging());
    ASSERT_EQ(platform.posted.size(), 1u);
    platform.deliverPosted(*form);
    EXPECT_TRUE(form->dragging());

    platform.cursor = {platform.cursor.x + 30, platform.cursor.y - 20};
    form->mouseMoved({}, 130, 180);
    EXPECT_EQ(platform.window, before);
    platform.deliverPosted(*form);
    EXPECT_EQ(platform.window, (PixelRect{before.left + 30, before.top - 20, 640, 480}));

    // The window has moved under the pointer; the next step takes only the new travel.
    platform.cursor = {platform.cursor.x - 5, platform.cursor.y + 7};
    form->mouseMoved({}, 125, 187);
    platform.deliverPosted(*form);
    EXPECT_EQ(platform.window, (PixelRect{before.left + 25, before.top - 13, 640, 480}));

    platform.leftButton = false;
    form->mouseReleased(MouseButton::Left, {}, 125, 187);
    platform.deliverPosted(*form);
    EXPECT_FALSE(form->dragging());
    platform.cursor = {platform.cursor.x + 50, platform.cursor.y};
    form->mouseMoved({}, 175, 187);
    platform.deliverPosted(*form);
    EXPECT_EQ(platform.window, (PixelRect{before.left + 25, before.top - 13, 640, 480}));
}

// On a busy machine the press, the moves and the release may all wait in the queue before the first is
// handled: the drag still starts where the button went down, so the window ends where the pointer took it.
TEST_F(MainWindow, APressHandledAfterThePointerMovedOnDragsFromWhereItWasPressed) {
    start();
    const PixelRect before = platform.window;
    const ScreenPoint pressed = platform.cursor;
    platform.leftButton = true;
    platform.cursor = {pressed.x + 10, pressed.y - 5};
    form->mousePressed(MouseButton::Left, {}, pressed.x - before.left, pressed.y - before.top);
    platform.cursor = {pressed.x + 40, pressed.y - 20};
    form->mouseMoved({}, pressed.x + 40 - before.left, pressed.y - 20 - before.top);
    platform.deliverPosted(*form);
    EXPECT_EQ(platform.window, (PixelRect{before.left + 40, before.top - 20, before.width, before.height}));
}

TEST_F(MainWindow, DragCommandsArePostedInOrderWithTheCursorOfTheirTime) {
    start();
    movie->send("104");
    platform.cursor = {610, 505};
    movie->send("105");
    movie->send("106");
    EXPECT_FALSE(form->dragging());
    EXPECT_EQ(std::vector<PostedMouseEvent>(platform.posted.begin(), platform.posted.end()),
              (std::vector<PostedMouseEvent>{{PostedMouse::Down, {600, 500}},
                                             {PostedMouse::Move, {610, 505}},
                                             {PostedMouse::Up, {610, 505}}}));
    // A release posted before a press is handled before it: the drag stays on.
    movie->send("106");
    movie->send("104");
    platform.deliverPosted(*form);
    EXPECT_TRUE(form->dragging());
}

TEST_F(MainWindow, ADragWhoseReleaseNeverArrivedEndsAtTheNextMove) {
    start();
    const PixelRect before = platform.window;
    platform.leftButton = true;
    movie->send("104");
    platform.deliverPosted(*form);
    // Let go outside the window: no 106 comes.
    platform.leftButton = false;
    platform.cursor = {700, 560};
    movie->send("105");
    platform.deliverPosted(*form);
    EXPECT_FALSE(form->dragging());
    EXPECT_EQ(platform.window, before);
    // Holding the button again is no drag without a new press.
    platform.leftButton = true;
    platform.cursor = {720, 580};
    movie->send("105");
    platform.deliverPosted(*form);
    EXPECT_EQ(platform.window, before);
}

TEST_F(MainWindow, TheUncoveredColumnDragsByItsOwnHandlersButOnlyWithTheLeftButtonHeld) {
    start();
    const PixelRect before = platform.window;
    const int column = form->playerBounds().width; // the last pixel of the window's width

    // A right press starts the drag state, but with the left button up the first move ends it.
    form->mousePressed(MouseButton::Right, {}, column, 50);
    EXPECT_TRUE(form->dragging());
    platform.cursor = {640, 540};
    form->mouseMoved({}, column, 90);
    EXPECT_FALSE(form->dragging());
    form->mouseReleased(MouseButton::Right, {}, column, 90);
    EXPECT_EQ(platform.window, before);

    // A left press there holds the mouse for the window even when the pointer runs onto the player.
    platform.leftButton = true;
    platform.cursor = {before.left + column, before.top + 90};
    form->mousePressed(MouseButton::Left, {}, column, 90);
    platform.cursor = {before.left + column - 40, before.top + 100};
    form->mouseMoved({}, column - 40, 100);
    EXPECT_EQ(platform.window, (PixelRect{before.left - 40, before.top + 10, 640, 480}));
    EXPECT_TRUE(platform.posted.empty()) << "the movie saw the window's own drag";
    form->mouseReleased(MouseButton::Left, {}, column, 100);
    EXPECT_FALSE(form->dragging());
}

// ---- keys and pointer
// --------------------------------------------------------------------------------------

struct KeyCase {
    int key;
    bool shift;
    int reachesMovie;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << c.key << (c.shift ? " with Shift" : "");
}

class Keys : public MainWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, TabWithOrWithoutShiftReachesTheMovieAsRightArrow) {
    start();
    ShiftState shift;
    shift.shift = GetParam().shift;
    form->keyPressed(GetParam().key, shift);
    EXPECT_EQ(movie->keys, std::vector<int>{GetParam().reachesMovie});
}

INSTANTIATE_TEST_SUITE_P(Table, Keys,
                         ::testing::Values(KeyCase{9, false, 39}, KeyCase{9, true, 39},
                                           KeyCase{39, false, 39}, KeyCase{37, true, 37},
                                           KeyCase{65, false, 65}, KeyCase{13, false, 13}));

TEST_F(MainWindow, MovieButtonsAreFoundUnderThePointerAtEverySize) {
    start();
    const player::Point enlarge{WindowMovie::kEnlargeButton.x + 20, WindowMovie::kEnlargeButton.y + 15};
    auto [x, y] = windowPixel(enlarge);
    form->mouseMoved({}, x, y);
    EXPECT_TRUE(platform.handPointer);
    form->mouseMoved({}, 20, 300);
    EXPECT_FALSE(platform.handPointer);

    clickStage(enlarge);
    EXPECT_EQ(platform.window.width, 800);
    clickStage(enlarge);
    EXPECT_EQ(platform.window.width, 1024);
}

// ---- the command channel ----------------------------------------------------------------------------------

TEST(CommandCodes, TheMovieSendsTheCodesTheWindowCarriesOut) {
    namespace c = movie::commands;
    for (c::Code code :
         {c::LoadSaved, c::SaveAndQuit, c::KeepGame, c::OptionsChanged, c::EntryMade, c::NoScoresSite,
          c::NoGamesSite, c::Minimise, c::Enlarge, c::Shrink, c::MousePress, c::MouseMove, c::MouseRelease})
        EXPECT_EQ(c::text(code), std::to_string(static_cast<int>(code)));
}

class NotACommand : public MainWindow, public ::testing::WithParamInterface<std::string> {};

TEST_P(NotACommand, ChangesNothing) {
    start();
    int callsBefore = platform.calls;
    movie->send(GetParam());
    EXPECT_EQ(platform.calls, callsBefore);
    EXPECT_TRUE(movie->starts.empty());
    EXPECT_TRUE(movie->access.empty());
    EXPECT_TRUE(folder.names() == std::vector<std::string>{"tq.ini"} || folder.names().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, NotACommand,
                         ::testing::Values("", "abc", "10x", " 10", "100 ", "0x64", "1e2", "10.0", "-100",
                                           "99", "107", "0", "4294967396", "quit"));

TEST_F(MainWindow, TheSitesOfTheSettingsReachTheMovieAndAMissingOneIsExplainedInItsOwnMessage) {
    start(settingsText(640, 480) + "[WEB]\nSCORES=http://127.0.0.1:8470\n");
    EXPECT_EQ(movie->stage.root().getVariable(movie::names::ScoresSite).toString(), "http://127.0.0.1:8470");
    EXPECT_EQ(movie->stage.root().getVariable(movie::names::GamesSite).toString(), "");
    EXPECT_TRUE(platform.errors.empty());

    namespace c = movie::commands;
    struct Case {
        c::Code code;
        const char* names;
    };
    for (const Case& asked : {Case{c::NoGamesSite, "GAMES="}, Case{c::NoScoresSite, "SCORES="}}) {
        movie->send(c::text(asked.code));
        ASSERT_FALSE(platform.errors.empty());
        const std::string& message = platform.errors.back();
        EXPECT_NE(message.find(asked.names), std::string::npos) << message;
        EXPECT_NE(message.find("[WEB]"), std::string::npos) << message;
        EXPECT_NE(message.find((folder / "tq.ini").string()), std::string::npos) << message;
    }
    EXPECT_EQ(platform.errors.size(), 2u);
    form->SaveSettings();
    const std::string after = testing::readFile(folder / "tq.ini");
    EXPECT_NE(after.find("SCORES=http://127.0.0.1:8470"), std::string::npos) << "the player's line is kept";
    EXPECT_EQ(after.find("GAMES"), std::string::npos) << "a site the player did not set is never written";
}

TEST_F(MainWindow, MinimiseLeavesPlaceAndSize) {
    start();
    const PixelRect before = platform.window;
    movie->send("101");
    EXPECT_TRUE(platform.minimised);
    EXPECT_EQ(platform.window, before);
}

// The score tables' text form with `entries` (table, name, score) entered in order, as the game enters them.
std::string scoresText(const std::vector<std::tuple<int, std::string, rules::Score>>& entries) {
    flow::ScoreTables tables;
    for (const auto& [table, name, score] : entries)
        tables.Add(name, score, table);
    std::string text;
    tables.StrMake(text);
    return text;
}

std::string savedBytes(const SavedTexts& texts) {
    const std::vector<std::uint8_t> bytes = encodeSaveFile(texts);
    return {bytes.begin(), bytes.end()};
}

SavedTexts savedTexts(const std::filesystem::path& path) {
    const SaveFileRead file = readSaveFile(path);
    EXPECT_EQ(file.outcome, SaveFileRead::Outcome::Loaded) << file.message;
    return file.texts;
}

TEST_F(MainWindow, NamesAndScoresSurviveFromOneRunToTheNext) {
    start(settingsText(800, 600));
    movie->send("10");
    // No save file yet: LStart runs on the movie's own empty texts.
    EXPECT_EQ(movie->starts, (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
    EXPECT_TRUE(movie->access.empty());

    movie->names = "Zoë|𝄞 clef|Anonymous|";
    movie->scores = scoresText({{0, "Zoë", 120}});
    movie->send("103");
    movie->send("100");
    EXPECT_EQ(movie->access, (std::vector<std::string>{"get vNS", "get vTS"}));
    EXPECT_TRUE(platform.closed);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{640, 480}));

    restart();
    EXPECT_EQ(platform.window.width, 640);
    movie->send("10");
    EXPECT_EQ(movie->access, (std::vector<std::string>{"set vNS", "set vTS"}));
    EXPECT_EQ(movie->starts, (std::vector<std::pair<std::string, std::string>>{
                                 {"Zoë|𝄞 clef|Anonymous|", scoresText({{0, "Zoë", 120}})}}));
}

TEST_F(MainWindow, AnEntryIsSavedTheMomentItGoesInMergedWithWhatAnotherCopySavedMeanwhile) {
    start(settingsText(512, 384));
    movie->send("10");
    // Another copy in the same folder saved an entry of its own after this one started.
    writeSaveFile(folder / "tq.sav", {"Kim|", scoresText({{2, "Kim", 90}})});
    movie->names = "Eve|Anonymous|";
    movie->scores = scoresText({{4, "Eve", 600}});
    const std::string settings = testing::readFile(folder / "tq.ini");
    movie->send("13");
    EXPECT_FALSE(platform.closed) << "the game goes on";
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    EXPECT_EQ(savedTexts(folder / "tq.sav"),
              (SavedTexts{"Eve|Anonymous|Kim|", scoresText({{2, "Kim", 90}, {4, "Eve", 600}})}));
    // Nothing else is written with it: the window's size waits for the close.
    EXPECT_EQ(testing::readFile(folder / "tq.ini"), settings);

    // A program killed now has lost nothing: the next run finds the entry.
    form.reset();
    movie = std::make_unique<WindowMovie>();
    platform = FakePlatform{};
    start();
    movie->send("10");
    ASSERT_EQ(movie->starts.size(), 1u);
    EXPECT_EQ(movie->starts[0].second, scoresText({{2, "Kim", 90}, {4, "Eve", 600}}));
}

TEST_F(MainWindow, AnEntryMadeUnderTheSplashLeavesTheSaveFileAlone) {
    // Before the saved tables are in, the movie's texts are its start-up ones: saving them would lose the
    // file's entries.
    writeSaveFile(folder / "tq.sav", {"Kim|", scoresText({{2, "Kim", 90}})});
    start();
    movie->names = "Eve|";
    movie->scores = scoresText({{4, "Eve", 600}});
    movie->send("13");
    EXPECT_EQ(savedTexts(folder / "tq.sav"), (SavedTexts{"Kim|", scoresText({{2, "Kim", 90}})}));
}

// ---- every way of ending
// --------------------------------------------------------------------------------------

// The record of a REMOVER novice deal played by the rules to its end, and the score it proves.
std::pair<std::string, rules::Score> playedRecord(std::uint64_t seed) {
    const rules::Record record = rules_test::playedToTheEnd(seed, 1, 1);
    return {rules::recordText(record), record.score1};
}

TEST_F(MainWindow, TheRecordsOfTheTablesEntriesAreKeptBesideTheSaveFileAndADamagedFileIsSetAside) {
    const auto [record, score] = playedRecord(5);
    std::string records(flow::kRecordsHeader);
    records += "\n0 " + rules::scoreText(score) + " " + record + "\n";
    const std::string recordsVariable = movie::names::RecordsText;
    start(settingsText(640, 480));
    movie->send("10");
    movie->names = "Ann|";
    movie->scores = scoresText({{0, "Ann", score}});
    movie->stage.root().setVariable(recordsVariable, player::Value(records));
    movie->send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.rec"), records);
    EXPECT_TRUE(platform.errors.empty());

    restart();
    movie->send("10");
    EXPECT_EQ(movie->stage.root().getVariable(recordsVariable).toString(), records) << "handed back at start";

    testing::writeFile(folder / "tq.rec", "not records\n");
    restart();
    movie->send("10");
    EXPECT_EQ(movie->stage.root().getVariable(recordsVariable).toString(), "");
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find("tq.rec"), std::string::npos) << platform.errors[0];
    EXPECT_TRUE(std::filesystem::exists(folder / "tq.rec.bad"));
    // The next save writes the records of the entries the tables hold.
    movie->stage.root().setVariable(recordsVariable, player::Value(records));
    movie->send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.rec"), records);
}

struct EndCase {
    const char* name;
    std::function<void(TfmMain&, WindowMovie&)> end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class WaysOfEnding : public MainWindow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WaysOfEnding, SaveNamesScoresAndSizeThroughTheCloseButtonsPath) {
    start(settingsText(800, 600));
    movie->send("10");
    movie->names = "Eve|";
    movie->scores = scoresText({{4, "Eve", 600}});
    movie->send("103");
    GetParam().end(*form, *movie);
    EXPECT_TRUE(platform.closed);
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    EXPECT_EQ(savedTexts(folder / "tq.sav"), (SavedTexts{"Eve|", scoresText({{4, "Eve", 600}})}));
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{640, 480}));
}

// The window manager's close request, a signal and the end of the session all reach the window as
// CloseRequest (the message loop turns each into it); the close button sends 100 from the movie's LClose
// path.
INSTANTIATE_TEST_SUITE_P(Table, WaysOfEnding,
                         ::testing::Values(EndCase{"CloseButton",
                                                   [](TfmMain&, WindowMovie& movie) {
                                                       movie.stage.TCallLabel("_root", "LClose");
                                                   }},
                                           EndCase{"CloseRequest",
                                                   [](TfmMain& form, WindowMovie&) { form.CloseRequest(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, ACloseRequestRunsTheMoviesOwnClosePathOnce) {
    start();
    movie->send("10");
    form->CloseRequest();
    EXPECT_EQ(movie->closeRuns, 1);
    EXPECT_EQ(movie->access, (std::vector<std::string>{"get vNS", "get vTS"}));
    EXPECT_TRUE(platform.closed);
}

TEST_F(MainWindow, ACloseRequestToAMovieWithoutItsClosePathIsReportedAndTheWindowCloses) {
    // A movie that cannot save still lets the program end, and says so.
    auto bare = std::make_shared<player::Clip>(1);
    movie->stage.load(bare);
    start();
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find("LClose"), std::string::npos) << platform.errors[0];
}

class EndSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(EndSignalsTest, SetTheFlagAndWakeTheLoopFromAThreadOfTheirOwn) {
    std::atomic<int> wakes{0};
    std::thread::id wokenOn;
    {
        EndSignals signals([&] {
            wokenOn = std::this_thread::get_id();
            ++wakes;
        });
        EXPECT_FALSE(EndSignals::requested());
        ASSERT_EQ(std::raise(GetParam()), 0);
        // The handler has run by the time raise returns; the process is still here.
        EXPECT_TRUE(EndSignals::requested());
    } // the waiting thread has taken the byte and ended
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_NE(wokenOn, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// ---- two copies in one folder
// -------------------------------------------------------------------------------

// Another copy of the game, started from the same folder as the fixture's and shown at once.
struct AnotherCopy {
    FakePlatform platform;
    WindowMovie movie;
    TfmMain form;
    explicit AnotherCopy(const std::filesystem::path& folder) : form(movie.stage, platform, folder) {
        form.Show();
        movie.send("10");
    }
};

TEST_F(MainWindow, TwoCopiesInOneFolderBothKeepTheirNewScoresAndNames) {
    testing::writeFile(folder / "tq.sav", savedBytes({"Ann|", scoresText({{0, "Ann", 50}})}));
    start();
    movie->send("10");

    // A second copy, started from the same folder while the first still runs.
    AnotherCopy other(folder.path());

    // Each plays and enters a score of its own; the second copy also a second score in another table.
    movie->names = "Bo|Ann|";
    movie->scores = scoresText({{0, "Ann", 50}, {0, "Bo", 70}});
    other.movie.names = "Cy|Ann|";
    other.movie.scores = scoresText({{0, "Ann", 50}, {0, "Cy", 60}, {8, "Cy", 5}});

    form->CloseRequest();
    other.form.CloseRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_TRUE(other.platform.closed);
    EXPECT_EQ(
        savedTexts(folder / "tq.sav"),
        (SavedTexts{"Cy|Bo|Ann|", scoresText({{0, "Ann", 50}, {0, "Bo", 70}, {0, "Cy", 60}, {8, "Cy", 5}})}));
}

// Copies of the game in one folder that all save at the same instant, as at logout when the session sends
// every program SIGTERM at once: each copy is a process of its own, with its own window and movie, which has
// loaded the file with Ann in it and entered a score of its own. They wait at a gate and are let through
// together; with `slowFlush` the first copy's disk is slow, its save sitting between writing and flushing
// until the others have saved (or a while has passed: with the lock they cannot, and wait for it).
struct RaceCase {
    int copies;
    bool slowFlush;
};

void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << c.copies << " copies" << (c.slowFlush ? ", the first one's flush slowed" : "");
}

class CopiesSavingAtOnce : public ::testing::TestWithParam<RaceCase> {};

std::string copyName(int copy) {
    return "C" + std::to_string(copy);
}

// Runs in the child: returns the exit status that tells the parent how the copy's save went.
int saveAsACopy(const std::filesystem::path& folder, int copy, const RaceCase& race, std::atomic<int>* ready,
                std::atomic<int>* saved, int gate) {
    AnotherCopy self(folder);
    self.movie.names = copyName(copy) + "|Ann|";
    self.movie.scores = scoresText({{0, "Ann", 50}, {0, copyName(copy), 60 + copy}});
    if (race.slowFlush && copy == 0)
        setFlushHookForTesting([&](const std::filesystem::path& file) {
            if (file.filename() != "tq.sav") return;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (saved->load() < race.copies - 1 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
        });
    ++*ready;
    char byte;
    if (::read(gate, &byte, 1) != 0) return 3; // the gate opens by closing
    self.form.EndRequest();
    ++*saved;
    return self.platform.closed && self.form.unsaved().empty() && self.platform.errors.empty() ? 0 : 2;
}

TEST_P(CopiesSavingAtOnce, EveryScoreEnteredByEveryCopyIsKept) {
    const RaceCase race = GetParam();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TemporaryFolder folder;
        testing::writeFile(folder / "tq.sav", savedBytes({"Ann|", scoresText({{0, "Ann", 50}})}));
        // Counters in memory the children share with this process.
        void* shared = ::mmap(nullptr, 2 * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        auto* ready = new (shared) std::atomic<int>(0);
        auto* saved = new (static_cast<std::atomic<int>*>(shared) + 1) std::atomic<int>(0);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < race.copies; ++copy) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(gate[1]);
                std::_Exit(saveAsACopy(folder.path(), copy, race, ready, saved, gate[0]));
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        while (ready->load() < race.copies)
            std::this_thread::yield();
        ::close(gate[1]); // all through at once
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy's save failed: " << status;
        }
        ::munmap(shared, 2 * sizeof(std::atomic<int>));

        std::vector<std::tuple<int, std::string, rules::Score>> entries{{0, "Ann", 50}};
        for (int copy = 0; copy < race.copies; ++copy)
            entries.emplace_back(0, copyName(copy), 60 + copy);
        const SavedTexts kept = savedTexts(folder / "tq.sav");
        EXPECT_EQ(kept.scores, scoresText(entries)) << "a copy's score was lost";
        for (int copy = 0; copy < race.copies; ++copy)
            EXPECT_NE(kept.names.find(copyName(copy) + "|"), std::string::npos) << kept.names;
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"tq.ini", "tq.sav"})) << "a lock file was left";
        if (::testing::Test::HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Races, CopiesSavingAtOnce,
                         ::testing::Values(RaceCase{2, false}, RaceCase{3, false}, RaceCase{2, true},
                                           RaceCase{3, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.copies) + "Copies" +
                                    (info.param.slowFlush ? "OneFlushSlowed" : "");
                         });

TEST_F(MainWindow, SavingTwiceAddsThisRunsScoresOnce) {
    start(settingsText(512, 384));
    movie->send("10");
    movie->names = "Bo|";
    movie->scores = scoresText({{0, "Bo", 70}});
    // The settings cannot be written the first time; the names and scores are saved all the same.
    std::filesystem::remove(folder / "tq.ini");
    std::filesystem::create_directory(folder / "tq.ini");
    movie->send("100");
    ASSERT_EQ(form->unsaved().size(), 1u);
    std::filesystem::remove(folder / "tq.ini");
    movie->send("100");
    EXPECT_TRUE(form->unsaved().empty());
    EXPECT_EQ(savedTexts(folder / "tq.sav"), (SavedTexts{"Bo|", scoresText({{0, "Bo", 70}})}));
}

TEST_F(MainWindow, ACopyThatNeverMovedLeavesTheGameAnotherCopyKept) {
    start();
    movie->send("10");
    AnotherCopy other(folder.path());

    // This copy plays four moves and closes; the other, which never moved, closes after it.
    for (const char* game : {"move 1", "move 2", "move 3", "move 4"}) {
        movie->game = game;
        movie->send("11");
    }
    movie->send("100");
    other.movie.send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "move 4");

    // A copy that took that game at start and left it as it was does not put it back over a newer one.
    AnotherCopy third(folder.path());
    ASSERT_EQ(third.movie.gamesFound, (std::vector<std::string>{"move 4"}));
    restart();
    movie->send("10");
    movie->game = "move 5";
    movie->send("11");
    third.movie.game = "move 4";
    third.movie.send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "move 5");
    // The copy that wrote it removes it when its game ends.
    movie->game = "";
    movie->send("11");
    EXPECT_FALSE(std::filesystem::exists(folder / "tq.game"));
    EXPECT_TRUE(platform.errors.empty() && other.platform.errors.empty() && third.platform.errors.empty());
}

// ---- the save file changed under a running game
// -----------------------------------------------------------------

struct ChangedUnderfoot {
    const char* name;
    std::function<void(const std::filesystem::path& save)> change;
    bool setAside; // the damaged file is kept beside it
};

void PrintTo(const ChangedUnderfoot& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileChangedWhileRunning : public MainWindow,
                                    public ::testing::WithParamInterface<ChangedUnderfoot> {};

TEST_P(SaveFileChangedWhileRunning, ClosingKeepsTheLoadedEntriesAndAddsThisRunsOwn) {
    const SavedTexts loaded{"Ann|Bo|", scoresText({{0, "Ann", 50}, {0, "Bo", 40}, {4, "Bo", 9}})};
    testing::writeFile(folder / "tq.sav", savedBytes(loaded));
    start();
    movie->send("10");
    GetParam().change(folder / "tq.sav");
    movie->names = "Cy|Ann|Bo|";
    movie->scores = scoresText({{0, "Ann", 50}, {0, "Bo", 40}, {4, "Bo", 9}, {0, "Cy", 70}});
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(savedTexts(folder / "tq.sav"), (SavedTexts{movie->names, movie->scores}));
    EXPECT_TRUE(form->unsaved().empty());
    EXPECT_EQ(std::filesystem::exists(folder / "tq.sav.bad"), GetParam().setAside);
    // The player hears of a damaged file once, in the close's message.
    EXPECT_EQ(platform.errors.size(), GetParam().setAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileChangedWhileRunning,
    ::testing::Values(
        ChangedUnderfoot{"Deleted", [](const auto& save) { std::filesystem::remove(save); }, false},
        ChangedUnderfoot{"Emptied", [](const auto& save) { testing::writeFile(save, ""); }, false},
        ChangedUnderfoot{"Damaged", [](const auto& save) { testing::writeFile(save, "not a zlib stream"); },
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files that cannot be written while the game runs
// -----------------------------------------------------------

TEST_F(MainWindow, AFileThatKeepsFailingIsReportedOnceUntilASaveOfItWorks) {
    start();
    movie->send("10");
    // A folder where the game in progress is kept: every move's save of it fails, as on a full disk.
    std::filesystem::create_directory(folder / "tq.game");
    for (int move = 1; move <= 40; ++move) {
        movie->game = "move " + std::to_string(move);
        movie->send("11");
    }
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find((folder / "tq.game").string()), std::string::npos)
        << platform.errors[0];
    // The display options fail too: another kind, told once more.
    std::filesystem::create_directory(folder / "tq.ini");
    movie->send("12");
    movie->send("12");
    ASSERT_EQ(platform.errors.size(), 2u);
    EXPECT_NE(platform.errors[1].find((folder / "tq.ini").string()), std::string::npos) << platform.errors[1];

    // Room again: the game is kept, and a failure after that is news again.
    std::filesystem::remove(folder / "tq.game");
    movie->send("11");
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "move 40");
    std::filesystem::remove(folder / "tq.game");
    std::filesystem::create_directory(folder / "tq.game");
    movie->game = "move 41";
    movie->send("11");
    movie->send("11");
    EXPECT_EQ(platform.errors.size(), 3u);
}

TEST_F(MainWindow, ASignalEndsTheProgramWithNoBoxAndLeavesWhatWasLostToTheExitStatus) {
    start();
    movie->send("10");
    movie->names = "Ann|";
    std::filesystem::create_directory(folder / "tq.sav");
    std::filesystem::create_directory(folder / "tq.game");
    movie->game = "move 1";
    form->EndRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_TRUE(platform.errors.empty());
    const std::vector<std::string> lost = form->unsaved();
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_NE(lost[0].find((folder / "tq.sav").string()), std::string::npos) << lost[0];
    EXPECT_NE(lost[1].find((folder / "tq.game").string()), std::string::npos) << lost[1];
}

// ---- files that cannot be used
// ------------------------------------------------------------------------------

TEST_F(MainWindow, ADamagedSaveFileIsSetAsideTheGameStartsAndThePlayerIsToldOnce) {
    testing::writeFile(folder / "tq.sav.bad", "an earlier one");
    testing::writeFile(folder / "tq.sav", "not a zlib stream");
    start();
    movie->send("10");
    EXPECT_EQ(movie->starts, (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tq.sav.2.bad", "tq.sav.bad"}));
    EXPECT_EQ(testing::readFile(folder / "tq.sav.2.bad"), "not a zlib stream");
    EXPECT_EQ(testing::readFile(folder / "tq.sav.bad"), "an earlier one");
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find((folder / "tq.sav.2.bad").string()), std::string::npos)
        << platform.errors[0];

    movie->names = "Ann|";
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(savedTexts(folder / "tq.sav").names, "Ann|");
}

TEST_F(MainWindow, UnreadableFilesAreLeftAloneNotWrittenAtCloseAndThePlayerIsTold) {
    ASSERT_EQ(::mkfifo((folder / "tq.sav").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "tq.ini");
    start();
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find((folder / "tq.ini").string()), std::string::npos) << platform.errors[0];
    EXPECT_EQ(platform.window.width, 640);
    movie->send("10");
    ASSERT_EQ(platform.errors.size(), 2u);
    EXPECT_NE(platform.errors[1].find((folder / "tq.sav").string()), std::string::npos) << platform.errors[1];
    EXPECT_NE(platform.errors[1].find("not a regular file"), std::string::npos) << platform.errors[1];

    movie->names = "Ann|";
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    // The close says once more what this run could not keep: its new name.
    ASSERT_EQ(platform.errors.size(), 3u);
    EXPECT_NE(platform.errors[2].find((folder / "tq.sav").string()), std::string::npos) << platform.errors[2];
    EXPECT_EQ(form->unsaved().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "tq.sav"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "tq.ini"));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"tq.ini", "tq.sav"}));
}

TEST_F(MainWindow, AnUnreadableSaveFileCostsNothingWhenTheRunAddsNothing) {
    ASSERT_EQ(::mkfifo((folder / "tq.sav").c_str(), 0600), 0);
    start();
    movie->send("10");
    ASSERT_EQ(platform.errors.size(), 1u);
    form->CloseRequest();
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_TRUE(form->unsaved().empty());
}

TEST_F(MainWindow, LeftoverTemporaryFilesOfAKilledSaveAreRemovedAtStart) {
    const pid_t ended = [] {
        const pid_t child = ::fork();
        if (child == 0) std::_Exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    testing::writeFile(folder / ("tq.sav." + std::to_string(ended) + ".tmp"), "half a save");
    testing::writeFile(folder / ("tq.ini." + std::to_string(ended) + ".tmp"), "half the settings");
    start();
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(MainWindow, ClosingBeforeTheSavedTablesAreLoadedKeepsTheSaveFile) {
    const std::string saved = savedBytes({"Ann|", "1|Ann|10|"});
    testing::writeFile(folder / "tq.sav", saved);
    start();
    movie->send("102");
    movie->send("100");
    EXPECT_TRUE(platform.closed);
    EXPECT_TRUE(movie->access.empty()) << "the start-up tables were read for saving";
    EXPECT_EQ(testing::readFile(folder / "tq.sav"), saved);
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{800, 600}));
}

TEST_F(MainWindow, AnInstalledGameKeepsItsSettingsAndSaveFileInTheirOwnFolders) {
    TemporaryFolder config;
    TemporaryFolder data;
    testing::writeFile(config / "tq.ini", settingsText(800, 600));
    testing::writeFile(data / "tq.sav", "not a zlib stream");
    form = std::make_unique<TfmMain>(movie->stage, platform, FilePlaces(config.path(), data.path()));
    form->Show();
    EXPECT_EQ(platform.window.width, 800);
    movie->send("10");
    // A damaged save file is set aside in its own folder, as beside the program.
    EXPECT_EQ(data.names(), (std::vector<std::string>{"tq.sav.bad"}));
    ASSERT_EQ(platform.errors.size(), 1u) << "the player is told about the damaged file";

    movie->names = "Ann|";
    movie->send("102");
    movie->send("100");
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(config.names(), (std::vector<std::string>{"tq.ini"}));
    EXPECT_EQ(data.names(), (std::vector<std::string>{"tq.sav", "tq.sav.bad"}));
    EXPECT_EQ(loadWindowSize(config / "tq.ini"), (WindowSize{1024, 768}));
    EXPECT_EQ(savedTexts(data / "tq.sav").names, "Ann|");
    EXPECT_TRUE(folder.names().empty());
}

// A folder the files should go to that is not there (its making failed: no home folder to make it in, as
// when HOME is not set and the program's own folder cannot be written): the player hears of it once, at
// start, before playing; the moves' saves add nothing to that, and the close says what was lost.
struct UnwritableCase {
    const char* name;
    bool settingsUnwritable;
    bool saveUnwritable;
    // What the close leaves in the folder that can be written.
    std::vector<std::string> kept;
};

class UnwritableFolders : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableFolders, AreToldOnceAtStart) {
    const UnwritableCase folders = GetParam();
    TemporaryFolder folder;
    const std::filesystem::path nowhere = folder / "nonexistent" / "tarvel";
    const FilePlaces places(folders.settingsUnwritable ? nowhere : folder.path(),
                            folders.saveUnwritable ? nowhere : folder.path());
    FakePlatform platform;
    WindowMovie movie;
    TfmMain form(movie.stage, platform, places);
    form.Show();
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find(nowhere.string()), std::string::npos) << platform.errors[0];

    movie.send("10");
    movie.names = "Ann|";
    movie.scores = scoresText({{0, "Ann", 50}});
    for (int move = 1; move <= 40; ++move) {
        movie.game = "move " + std::to_string(move);
        movie.send("11");
        movie.send("12");
    }
    EXPECT_EQ(platform.errors.size(), 1u) << platform.errors.back();
    movie.send("100");
    EXPECT_TRUE(platform.closed);
    ASSERT_EQ(platform.errors.size(), 2u) << "the close says nothing of what was lost";
    EXPECT_NE(platform.errors[1].find(nowhere.string()), std::string::npos) << platform.errors[1];
    EXPECT_FALSE(form.unsaved().empty());
    EXPECT_EQ(folder.names(), folders.kept);
}

INSTANTIATE_TEST_SUITE_P(Start, UnwritableFolders,
                         ::testing::Values(UnwritableCase{"Both", true, true, {}},
                                           UnwritableCase{
                                               "TheSettingsFolder", true, false, {"tq.game", "tq.sav"}},
                                           UnwritableCase{"TheSaveFolder", false, true, {"tq.ini"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's own boxes in the player's language, from the catalogues the build compiles: one language in
// Latin letters with umlauts, one in Cyrillic.
struct BoxLanguage {
    const char* language;
    const char* startBox;  // how the box at start begins: the sentence and the file error's action
    const char* namesLost; // how the closing box begins
    const char* sizeLost;  // a later line of the closing box
};

class MessagesInThePlayersLanguage : public ::testing::TestWithParam<BoxLanguage> {};

TEST_P(MessagesInThePlayersLanguage, ThePlayerReadsTheBoxesInTheirLanguage) {
    const BoxLanguage expected = GetParam();
    const std::string compiled = testing::readFile(std::filesystem::path(TARVEL_LOCALE_FOLDER) /
                                                   expected.language / "LC_MESSAGES" / "tarvel.mo");
    std::optional<std::unordered_map<std::string, std::string>> texts =
        i18n::readMo({reinterpret_cast<const std::uint8_t*>(compiled.data()), compiled.size()});
    ASSERT_TRUE(texts);
    setMessageCatalogue(std::make_shared<i18n::MoCatalogue>(expected.language, std::move(*texts)));
    struct English {
        ~English() { setMessageCatalogue(nullptr); }
    } english;

    TemporaryFolder folder;
    FakePlatform platform;
    WindowMovie movie;
    TfmMain form(movie.stage, platform, FilePlaces(folder / "nonexistent"));
    form.Show();
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_TRUE(platform.errors[0].starts_with(expected.startBox)) << platform.errors[0];
    movie.send("10");
    movie.names = "Ann|";
    movie.send("100");
    ASSERT_EQ(platform.errors.size(), 2u);
    EXPECT_TRUE(platform.errors[1].starts_with(expected.namesLost)) << platform.errors[1];
    EXPECT_NE(platform.errors[1].find(expected.sizeLost), std::string::npos) << platform.errors[1];
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessagesInThePlayersLanguage,
    ::testing::Values(BoxLanguage{"de",
                                  "Deine Punkte und Einstellungen können nicht gespeichert werden: "
                                  "Fehler beim Schreiben von \"",
                                  "Die Namen und Punkte konnten nicht gespeichert werden: ",
                                  "Die Fenstergröße konnte nicht gespeichert werden: "},
                      BoxLanguage{
                          "ru", "Ваши очки и настройки нельзя сохранить: не удаётся записать ",
                          "Не удалось сохранить имена и очки: ", "Не удалось сохранить размер окна: "}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(MainWindow, AWritableFolderIsNotToldOfAndTheProbeLeavesNothing) {
    start();
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_TRUE(folder.names().empty());
}

TEST_F(MainWindow, AFileThatCannotBeWrittenAtCloseIsReportedInOneMessageAndTheProgramEnds) {
    start(settingsText(512, 384));
    movie->send("10");
    movie->names = "Ann|";

    // A folder where the save file should be: the file cannot replace it. The other files are saved.
    std::filesystem::create_directory(folder / "tq.sav");
    movie->send("100");
    EXPECT_TRUE(platform.closed);
    ASSERT_EQ(platform.errors.size(), 1u);
    EXPECT_NE(platform.errors[0].find((folder / "tq.sav").string()), std::string::npos) << platform.errors[0];
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{512, 384}));
    ASSERT_EQ(form->unsaved().size(), 1u);
    EXPECT_NE(form->unsaved()[0].find((folder / "tq.sav").string()), std::string::npos) << form->unsaved()[0];

    // Both the save file and the settings fail: still one message, naming both.
    std::filesystem::remove(folder / "tq.ini");
    std::filesystem::create_directory(folder / "tq.ini");
    movie->send("100");
    ASSERT_EQ(platform.errors.size(), 2u);
    EXPECT_NE(platform.errors[1].find((folder / "tq.sav").string()), std::string::npos) << platform.errors[1];
    EXPECT_NE(platform.errors[1].find((folder / "tq.ini").string()), std::string::npos) << platform.errors[1];
    EXPECT_EQ(form->unsaved().size(), 2u);

    std::filesystem::remove(folder / "tq.sav");
    std::filesystem::remove(folder / "tq.ini");
    movie->send("100");
    EXPECT_EQ(platform.errors.size(), 2u);
    EXPECT_TRUE(form->unsaved().empty());
    EXPECT_EQ(savedTexts(folder / "tq.sav").names, "Ann|");
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{512, 384}));
}

TEST_F(MainWindow, TheGameInProgressIsKeptAndHandedBackAtTheNextStart) {
    // The tables' text as the movie writes it, so that saving it back (merged) gives the same bytes.
    std::string tables = "Ann|10|";
    for (int entry = 1; entry < 90; ++entry)
        tables += "||";
    const std::vector<std::uint8_t> saved = encodeSaveFile({"Ann|", tables});
    testing::writeFile(folder / "tq.sav", std::string(saved.begin(), saved.end()));
    start();
    movie->game = "the deal under the splash";
    movie->send("11");
    EXPECT_FALSE(std::filesystem::exists(folder / "tq.game")) << "nothing is kept before the tables are in";
    movie->send("10");
    EXPECT_EQ(movie->gamesFound, (std::vector<std::string>{""}));

    movie->game = "after a move";
    movie->send("11");
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "after a move");
    movie->game = "after another";
    movie->send("100");
    EXPECT_TRUE(platform.closed);
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "after another");

    restart();
    movie->send("10");
    EXPECT_EQ(movie->gamesFound, (std::vector<std::string>{"after another"}));
    EXPECT_EQ(movie->game, "") << "the movie took it";
    EXPECT_TRUE(std::filesystem::exists(folder / "tq.game")) << "kept until the movie says otherwise";
    movie->send("11"); // the game ended: nothing to keep
    EXPECT_FALSE(std::filesystem::exists(folder / "tq.game"));
    movie->send("11");
    EXPECT_TRUE(platform.errors.empty());
    movie->names = "Ann|";
    movie->scores = tables;
    movie->send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.sav"), std::string(saved.begin(), saved.end()))
        << "the save file stays byte for byte";
}

TEST_F(MainWindow, ClosingUnderTheSplashLeavesTheKeptGame) {
    testing::writeFile(folder / "tq.game", "kept");
    start();
    movie->send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.game"), "kept");
}

TEST_F(MainWindow, AKeptGameThatCannotBeUsedIsSetAsideAndANewGameStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool refused; // the movie could not read the text
    };
    const Case cases[] = {
        {"a text the movie refuses", [](const auto& p) { testing::writeFile(p, "damaged"); }, true},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, false},
        {"a pipe, which would block", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"longer than any game",
         [](const auto& p) { testing::writeFile(p, std::string(kMaxGameFileBytes + 1, 'x')); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder own;
        FakePlatform desktop;
        WindowMovie window;
        window.refuseGame = c.refused;
        c.make(own / "tq.game");
        TfmMain main(window.stage, desktop, own.path());
        main.Show();
        window.send("10");
        ASSERT_EQ(window.starts.size(), 1u) << "the game starts";
        EXPECT_EQ(window.game, "") << "nothing left for the movie to deal with";
        EXPECT_FALSE(std::filesystem::exists(own / "tq.game"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(own / "tq.game.bad")));
        // Told once, as for the other files: which file, and where it went.
        ASSERT_EQ(desktop.errors.size(), 1u);
        EXPECT_NE(desktop.errors[0].find((own / "tq.game").string()), std::string::npos) << desktop.errors[0];
        EXPECT_NE(desktop.errors[0].find((own / "tq.game.bad").string()), std::string::npos)
            << desktop.errors[0];
        window.send("11");
        window.send("100");
        EXPECT_EQ(desktop.errors.size(), 1u);
    }
}

TEST_F(MainWindow, DisplayOptionsComeFromTheSettingsFileAndAreKeptWhenSwitched) {
    start("[SYSTEM]\nWIDTH=800\nHEIGHT=600\n[OPTIONS]\nSYMBOLS=1\n");
    EXPECT_EQ(movie->stage.GetVariable("_root.vSymbols"), "true");
    EXPECT_EQ(movie->stage.GetVariable("_root.vShowMoves"), "false");
    movie->stage.SetVariable("_root.vShowMoves", "true");
    movie->send("12");
    EXPECT_EQ(loadDisplayOptions(folder / "tq.ini"), (DisplayOptions{true, true}));
    EXPECT_EQ(loadWindowSize(folder / "tq.ini"), (WindowSize{800, 600}));

    restart();
    EXPECT_EQ(movie->stage.GetVariable("_root.vShowMoves"), "true");
    EXPECT_EQ(movie->stage.GetVariable("_root.vSymbols"), "true");
}

TEST_F(MainWindow, TheGamesChoicesAreKeptWhenChangedAndHandedBackAtTheNextStart) {
    start(settingsText(800, 600) + "[OPTIONS]\nSHOWMOVES=1\n");
    movie->send("10");
    EXPECT_EQ(movie->choicesFound, std::vector<std::string>{""})
        << "none kept yet: the movie starts as always";
    movie->choices = "3 2 2 0";
    movie->send("14");
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    const std::string kept = testing::readFile(folder / "tq.ini");
    EXPECT_EQ(readGameChoices(kept), (movie::Choices{3, 2, 2, false}));
    EXPECT_TRUE(readDisplayOptions(kept).showMoves) << "the other options stay";
    EXPECT_EQ(readWindowSize(kept), (WindowSize{800, 600}));

    restart();
    movie->send("10");
    EXPECT_EQ(movie->choicesFound, std::vector<std::string>{"3 2 2 0"});
}

TEST_F(MainWindow, ARunThatSwitchesNoOptionWritesNone) {
    start(settingsText(640, 480));
    movie->send("10");
    movie->send("100");
    EXPECT_EQ(testing::readFile(folder / "tq.ini"), settingsText(640, 480));
}

TEST_F(MainWindow, KeysHeldWithControlAndTheFunctionKeysReachTheMovie) {
    start();
    form->keyPressed('Z', {.control = true});
    form->keyPressed(player::keys::F1, {});
    form->keyPressed(player::keys::Tab, {.shift = true});
    EXPECT_EQ(movie->keys,
              (std::vector<int>{player::keys::Control | 'Z', player::keys::F1, player::keys::Right}));
}

} // namespace
} // namespace tarvel::host
