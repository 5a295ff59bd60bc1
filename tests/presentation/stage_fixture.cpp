// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_fixture.hpp"

#include "movie/flow/stage_items.hpp"
#include "movie/presentation/clips.hpp"
#include "tools/movie_tester/movie_tester.hpp"
#include "tools/movie_tester/pixel_probe.hpp"

namespace presentation::testing {

namespace {

namespace n = movie::names;

// The linkage name of a level's board, the one value used for both its x and y position on the
// stage, and its scale.
struct Board {
    const char* linkage;
    double at, scale;
};
// Indexed by level minus one, so attachBoard accepts levels 1 to 3 only.
const Board kBoards[] = {{n::Board7, 30, 1}, {n::Board9, 15, 0.85}, {n::Board11, 14, 0.7}};

} // namespace

StageFixture::StageFixture() : looks_(std::make_shared<presentation::Looks>()) {
    presentation::registerLibraryWithLooks(stage, looks_);
    auto main = std::make_shared<player::Clip>(1);
    // The same frame-1 items the game places, but with recording functions in place of the game's.
    flow::placeStageItems(*main, stage, 1);
    // Each named function is replaced by a recorder that appends its name and its arguments,
    // joined by commas, to calls, as in SplashSet(b0304), and returns an empty Value, so a test
    // can check which calls a click made and in what order.
    for (const char* function : {n::SplashSet,   n::Step,        n::Restart,     n::Help,        n::Top,
                                 n::Games,       n::Close,       n::Minimise,    n::Enlarge,     n::Shrink,
                                 n::Undo,        n::SoundOff,    n::SoundOn,     n::LevelNext,   n::LevelPrev,
                                 n::VariantNext, n::VariantPrev, n::PlayersNext, n::PlayersPrev, n::Hint})
        main->setFunction(function, [this, function](player::Clip&, std::span<const player::Value> args) {
            std::string call = std::string(function) + '(';
            for (std::size_t i = 0; i < args.size(); ++i)
                call += (i ? "," : "") + args[i].toString();
            calls.push_back(call + ')');
            return player::Value();
        });
    main->setVariable("vAnim", 0);
    stage.load(main);
}

player::Clip& StageFixture::attachBoard(int level) {
    const Board& b = kBoards[level - 1];
    // The board goes on the root at depth 10 under the name _f, the name that board() and so
    // cell() look up.
    player::Clip* board = root().attachMovie(b.linkage, "_f", 10);
    board->setPosition(b.at, b.at);
    board->setScale(b.scale);
    return *board;
}

player::Clip& StageFixture::cell(int row, int column) {
    // Needs a board attached by attachBoard first: the child clips are dereferenced without a
    // check.
    return *board().childClip(cellName(row, column));
}

player::Point StageFixture::cellCentre(int row, int column) {
    // Converts the cell's local origin to stage coordinates, a point that click() can take
    // directly.
    return cell(row, column).localToStage({0, 0});
}

void StageFixture::click(player::Point p) {
    movie_tester::clickAt(stage, p);
}

player::SurfacePtr StageFixture::render(int width, int height) {
    return movie_tester::draw(stage, width, height);
}

} // namespace presentation::testing
