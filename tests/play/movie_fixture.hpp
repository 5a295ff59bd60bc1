// SPDX-License-Identifier: GPL-3.0-or-later
// The whole movie on the real player, driven the way a user and the host drive it: the movie tester's
// clicks, keys and typing at stage coordinates, its answer to the splash's command 10 and its records
// of the sounds, the addresses opened and the commands sent, with the moves the screens' tests share.
#pragma once

#include "movie/presentation/library.hpp"
#include "tools/movie_tester/movie_tester.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace play_test {

using movie_tester::SaveFile;

// A score table's text form with these entries first in table `table` and every other entry empty.
std::string tablesText(int table, const std::vector<std::pair<std::string, std::string>>& entries);

// The movie tester with the moves of the screens: the splash played out, the screens on show, the board's
// cells and counters found on the stage.
// The sites a fixture's movie is handed, as the host hands the player's.
inline constexpr std::string_view kScoresSite = "https://scores.test";
inline constexpr std::string_view kGamesSite = "https://games.test/";

class MovieFixture : public movie_tester::MovieTester {
public:
    using Command = movie_tester::Command;

    // A movie with a fixed seed; `saved` is what the host finds in its save file on command 10.
    explicit MovieFixture(std::optional<SaveFile> saved = std::nullopt, std::uint64_t seed = 7,
                          movie::LibraryRegistration library = presentation::registerLibrary);

    // Plays the splash to its command 10, which the host answers; the game is then in view.
    void finishSplash();
    // Ticks until the board has settled (a move, undo or deal recomputed) or `limit` frames passed.
    void settle(int limit = 200);
    // Ticks until the screen of this instance name is on show (empty: none); false after `limit`.
    bool waitForScreen(const std::string& name, int limit = 50);

    // Presses arrows until the keyboard's cursor stands on the cell (the first key shows it).
    void cursorTo(int row, int column);
    // The keyboard's cursor on show, or null.
    player::Clip* cursor();

    // The instance name of the overlay (or splash) on show; empty when the board is in view.
    std::string screen();
    player::Clip* overlay();
    // A point of an overlay, given in its own coordinates, on the stage.
    player::Point onOverlay(double x, double y);
    // The number a score counter shows (blank places skipped); -1 when it shows none.
    static long counterValue(player::Clip* counter);

    // Puts a position on the 7x7 board and marks its movable balls, as if a game had come to it.
    void setBoard(const std::string& rows);
    // The stage centre of a cell of the board on show.
    player::Point cellCentre(int row, int column);
    // A move by clicks on the two cells' hot-spots; the board then settles.
    void move(int fromRow, int fromColumn, int toRow, int toColumn);
    // Deals two balls side by side and jumps one over the other, which ends the game on one ball;
    // true once the game-over screen shows.
    bool playTheLastMove();
    int ballsOnBoard();
    // Clicks a movable ball and then its first landing cell, as a player would; the board is left
    // settling.
    void playAnyMove();
    // Whether every ball carries the movable mark exactly when it can move now.
    bool marksAreCurrent();
    // A clip that frame 1 placed at `depth` (the selectors and toggle have no instance name).
    player::Clip* placedAt(int depth);
};

// Where the screens stand on the stage and where their buttons and the panel's controls are.
namespace at {
inline constexpr player::Point kHelp{22.5, 25}, kGameOver{122.5, 85}, kNameEntry{97.5, 115}, kTop{22.5, 25},
    kAsk{97.5, 125};
// Centres of pill buttons placed at (x, y) inside a screen.
inline player::Point pill(player::Point screen, double x, double y) {
    return {screen.x + x + 30, screen.y + y + 15};
}
inline const player::Point helpClose = pill(kHelp, 382, 283);
inline const player::Point gameOverClose = pill(kGameOver, 95, 160);
inline const player::Point nameOk = pill(kNameEntry, 85, 100);
inline const player::Point nameCancel = pill(kNameEntry, 155, 100);
inline const player::Point askYes = pill(kAsk, 85, 80);
inline const player::Point askNo = pill(kAsk, 155, 80);
inline const player::Point namePrev{kNameEntry.x + 151 - 131.2, kNameEntry.y + 56};
inline const player::Point nameNext{kNameEntry.x + 151 + 128.8, kNameEntry.y + 56};
inline const player::Point topPublish = pill(kTop, 305, 282);
inline const player::Point topClose = pill(kTop, 370, 282);
inline const player::Point topPrev{kTop.x + 60, kTop.y + 15}, topNext{kTop.x + 390, kTop.y + 15};
inline const player::Point helpPrev{kHelp.x + 28, kHelp.y + 21}, helpNext{kHelp.x + 422, kHelp.y + 21};
// The daily deal's check box, on the help's last page.
inline const player::Point helpDaily{kHelp.x + 16 + 7, kHelp.y + 292 + 7};

inline constexpr player::Point restart{398, 310}, help{462, 310}, top{398, 344}, games{462, 344};
inline constexpr player::Point close{483.75, 11.75}, minimise{463.75, 11.75}, enlarge{443.75, 11.75},
    shrink{423.75, 11.75};
inline constexpr player::Point sound{428, 268}, hint{460, 268};
// The BACK button of the one-player panel, beside the board (the game-over screen does not cover it).
inline constexpr player::Point back{430, 119};
inline constexpr player::Point levelPrev{375.75, 169.75}, levelNext{484.75, 169.75};
inline constexpr player::Point variantPrev{375.75, 199.75}, variantNext{484.75, 199.75};
inline constexpr player::Point playersPrev{374.25, 228.75}, playersNext{483.25, 228.75};
} // namespace at

} // namespace play_test
