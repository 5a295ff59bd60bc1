// SPDX-License-Identifier: GPL-3.0-or-later
// A whole movie with a fixed seed on the movie tester, and the moves of a player: the same root
// functions that the cell hot-spots and the BACK button call.
#pragma once

#include "movie/engine/cell_view.hpp"
#include "movie/flow/bare_library.hpp"
#include "movie/movie.hpp"
#include "movie/names.hpp"
#include "rules/board_text.hpp"
#include "tools/movie_tester/movie_tester.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel_test {

// A board written as one string of rows without line ends, cut into the lines of its text form.
inline std::string rows(std::string_view flat, int width) {
    std::string out;
    for (std::size_t i = 0; i < flat.size(); i += width)
        out += std::string(flat.substr(i, width)) + "\n";
    return out;
}

// A 7x7 position where every ball next to the empty centre can jump into it.
inline const char* const kCheckered7 = "1212121"
                                       "2121212"
                                       "1212121"
                                       "212.212"
                                       "1212121"
                                       "2121212"
                                       "1212121";

// The movie tester with a fixed seed on the bare library of clips, and names for what the rules tests use
// most. The host never answers the splash's command 10 here: these tests start games through the root
// functions.
class GameFixture {
public:
    explicit GameFixture(std::uint64_t seed = 1)
        : tester(movie_tester::TesterOptions{seed, flow::registerBareLibrary}) {
        tester.hostAnswersLoad = false;
    }

    movie_tester::MovieTester tester;
    movie::Movie& movie = tester.movie();
    engine::Game& game = tester.game();
    engine::Engine& engine = tester.engine();
    player::Clip& root = tester.root();
    // The linkage names of the sounds started, in order.
    std::vector<std::string> soundNames() const { return tester.soundNames(); }

    // A fresh game of the given kind, dealt and settled in cmStepSelect (or over).
    void newGame(int level, int variant, int players) {
        engine.Init(level);
        game.board.variant = variant;
        game.players = players;
        engine.Start();
        settle();
    }

    // Puts `board` (lines, or rows run together) on the board, as a fresh game would have it, and
    // marks the movable balls.
    void setBoard(const std::string& board) {
        const std::string text =
            board.find('\n') == std::string::npos ? rows(board, game.board.columns) : board;
        const std::optional<rules::Position> colours = rules::parseBoard(text);
        ASSERT_TRUE(colours && colours->rows == game.board.rows) << board;
        engine::putBalls(game, *colours);
        engine.LightSet();
    }
    std::string board() const { return rules::boardText(game.board); }

    // Runs the clock until the board is recomputed; returns the frames it took.
    int settle(int limit = 100) {
        int frames = 0;
        while (game.mode == engine::cmLightSet && frames < limit) {
            movie.tick();
            ++frames;
        }
        return frames;
    }

    void select(const std::string& cell) { root.call(movie::names::SplashSet, {player::Value(cell)}); }
    void step(const std::string& cell) { root.call(movie::names::Step, {player::Value(cell)}); }
    void undo() { root.call(movie::names::Undo); }
    // Select then step, with the cells given by row and column.
    void move(int fromRow, int fromColumn, int toRow, int toColumn) {
        select(engine::cellName(fromRow, fromColumn));
        step(engine::cellName(toRow, toColumn));
    }

    engine::CellView& cell(int row, int column) { return game.cells[game.index(row, column)]; }
    // Puts a ball of `colour` (0: none) on the board and shows it still, as a deal does.
    void put(int row, int column, int colour) {
        game.board.colour[game.index(row, column)] = static_cast<std::uint8_t>(colour);
        cell(row, column).showStill();
    }
    player::Clip* clip(const std::string& path) { return root.resolveClip(path); }
};

} // namespace tarvel_test
