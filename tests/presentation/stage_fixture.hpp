// SPDX-License-Identifier: GPL-3.0-or-later
// A stage with the presentation's library and a small main timeline that places the frame-1 items
// where the movie places them and records the calls its buttons and cells make. It is clicked and
// drawn as the movie tester clicks and draws the whole movie.
#pragma once

#include "movie/names.hpp"
#include "movie/presentation/library.hpp"
#include "movie/presentation/looks.hpp"
#include "player/render/renderer.hpp"
#include "player/stage.hpp"

#include <string>
#include <vector>

namespace presentation::testing {

class StageFixture {
public:
    StageFixture();

    player::Stage stage;
    presentation::Looks& looks() { return *looks_; }
    player::Clip& root() { return stage.root(); }
    // "SplashSet(b0304)", "PanelRestart()", in the order they were made.
    std::vector<std::string> calls;

    // Attaches the board of a level (1..3) as `_f` at depth 10 with the movie's place and scale.
    player::Clip& attachBoard(int level);
    player::Clip& board() { return *root().childClip("_f"); }
    player::Clip& cell(int row, int column);
    // The stage position of a cell's centre on the attached board.
    player::Point cellCentre(int row, int column);

    void click(player::Point p);
    player::SurfacePtr render(int width = 500, int height = 375);

private:
    std::shared_ptr<presentation::Looks> looks_;
};

} // namespace presentation::testing
