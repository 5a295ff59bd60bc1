// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"
#include "movie/names.hpp"

#include "rules/daily.hpp"

#include <memory>

namespace engine {

namespace {

struct BoardLayout {
    const char* linkage;
    int cells;
    double x;
    double y;
    double scale;
};

constexpr BoardLayout kBoards[] = {
    {movie::names::Board7, 7, 30, 30, 1.0},
    {movie::names::Board9, 9, 15, 15, 0.85},
    {movie::names::Board11, 11, 14, 14, 0.7},
};

} // namespace

Engine::Engine(Game& game, player::Clip& root, RandomSource& random)
    : game_(game), root_(root), random_(random) {}

player::Clip* Engine::stageClip(std::string_view path) const {
    return root_.resolveClip(path);
}

void Engine::Init(int ALevel) {
    if (ALevel == game_.vLevel || ALevel < 1 || ALevel > 3) return;
    game_.vLevel = ALevel;
    game_.FF.clear();
    game_.LL.clear();
    game_.LC.clear();

    if (player::Clip* level = stageClip("L")) level->gotoAndStop(ALevel);

    const BoardLayout& layout = kBoards[ALevel - 1];
    game_.cH = game_.cW = layout.cells;
    player::Clip* board = root_.attachMovie(layout.linkage, game_.cN, movie::names::BoardDepth);
    // A movie without the board in its library still gets a board clip to show and hide.
    if (!board)
        board = static_cast<player::Clip*>(
            root_.attach(std::make_shared<player::Clip>(), game_.cN, movie::names::BoardDepth));
    if (board) {
        board->setPosition(layout.x, layout.y);
        board->setScale(layout.scale);
        board->setVisible(false);
    }

    game_.BACK = Journal();
    game_.COL = ColourSupply();
    game_.FF.reserve(game_.cellCount());
    for (int r = 0; r < game_.cH; ++r)
        for (int c = 0; c < game_.cW; ++c)
            game_.FF.emplace_back(root_, game_.cN, r, c, game_.vAnim);
    game_.vCM = cmStart;
}

void Engine::Start() {
    game_.vOver = false;
    const std::uint64_t seed = game_.vDailyDate ? rules::dailySeed(rules::Date::fromNumber(game_.vDailyDate),
                                                                   game_.vGType, game_.vLevel)
                                                : random_.dealSeed();
    random_.reseed(seed);
    game_.record = rules::Record{};
    game_.record.seed = seed;
    game_.record.variant = game_.vGType;
    game_.record.level = game_.vLevel;
    game_.record.players = game_.vPlayer;
    game_.record.dailyDate = game_.vDailyDate;
    game_.recorded = game_.vGType >= 1 && game_.vGType <= 3 && game_.vPlayer >= 1 && game_.vPlayer <= 2;
    game_.COL.Make(random_);
    for (Cell& cell : game_.FF)
        cell.COLSet(game_.COL.Get());
    if (!game_.FF.empty()) game_.FF[game_.index(game_.cH / 2, game_.cW / 2)].BlankSet();
    game_.vScore1 = 0;
    game_.vScore2 = 0;
    game_.vPlayerS = 1;
    game_.BACK.SSOLD = "#";
    game_.BACK.SHOLD = "#";
    game_.BACK.Clear();
    ShowGame();
    game_.vLInd = -1;
    game_.vCM = cmLightSet;
}

void Engine::ShowGame() {
    player::Clip* panel1 = stageClip("SC1");
    player::Clip* panel2 = stageClip("SC2");
    player::Clip* marker1 = stageClip("n1");
    player::Clip* marker2 = stageClip("n2");
    const bool twoPlayers = game_.vPlayer != 1;
    if (panel1) panel1->gotoAndStop(twoPlayers ? 2 : 1);
    if (panel2) {
        panel2->gotoAndStop(twoPlayers ? 2 : 1);
        // One player: the BACK button on SC2 is offered while there is a move to take back.
        panel2->setVisible(twoPlayers || !game_.BACK.SS.empty());
    }
    const bool secondToMove = twoPlayers && game_.vPlayerS == 2;
    if (marker1) {
        if (twoPlayers && !secondToMove)
            marker1->gotoAndPlay(movie::names::TurnShowLabel);
        else
            marker1->gotoAndStop(1);
    }
    if (marker2) {
        if (secondToMove)
            marker2->gotoAndPlay(movie::names::TurnShowLabel);
        else
            marker2->gotoAndStop(1);
    }

    ShowScore(stageClip("SC1.SC"), game_.vScore1);
    ShowScore(stageClip("SC2.SC"), game_.vScore2);
    if (player::Clip* board = stageClip(game_.cN)) board->setVisible(true);
}

void Engine::remember(const rules::Step& step) {
    if (!game_.recorded) return;
    if (static_cast<int>(game_.record.steps.size()) >= rules::kMaxRecordSteps) {
        game_.recorded = false;
        return;
    }
    game_.record.steps.push_back(step);
}

void Engine::passTurn() {
    player::Clip* marker1 = stageClip("n1");
    player::Clip* marker2 = stageClip("n2");
    const bool firstMoved = game_.vPlayerS == 1;
    game_.vPlayerS = firstMoved ? 2 : 1;
    const char* const show = movie::names::TurnShowLabel;
    const char* const hide = movie::names::TurnHideLabel;
    if (marker1) marker1->gotoAndPlay(firstMoved ? hide : show);
    if (marker2) marker2->gotoAndPlay(firstMoved ? show : hide);
}

void Engine::endGame() {
    game_.vCM = cmGameOver;
    game_.vOver = true;
    int balls = 0;
    for (const Cell& cell : game_.FF)
        if (cell.COL > 0) ++balls;
    game_.vBonus1 = 0;
    game_.vBonus2 = 0;
    if (balls != 1) return;
    if (game_.vPlayer == 1)
        game_.vBonus1 = game_.vScore1;
    else if (game_.vPlayerS == 1) // the turn has passed: player 2 moved last
        game_.vBonus2 = game_.vScore2;
    else
        game_.vBonus1 = game_.vScore1;
}

} // namespace engine
