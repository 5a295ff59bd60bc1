// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"
#include "movie/names.hpp"

#include "rules/daily.hpp"

#include <iterator>
#include <memory>

namespace engine {

namespace {

// Where each level's board stands on the stage, and its scale.
struct BoardPlace {
    double x;
    double y;
    double scale;
};

// Indexed by level - 1: the larger boards of higher levels stand nearer the stage origin and are
// scaled down.
constexpr BoardPlace kBoardPlaces[] = {
    {30, 30, 1.0},
    {15, 15, 0.85},
    {14, 14, 0.7},
};
// Init indexes both tables by ALevel - 1, so each must hold exactly one entry per level.
static_assert(std::size(kBoardPlaces) == rules::kLevels &&
              std::size(movie::names::BoardOfLevel) == rules::kLevels);

} // namespace

Engine::Engine(Game& game, player::Clip& root, RandomSource& random)
    : game_(game), root_(root), random_(random) {}

player::Clip* Engine::stageClip(std::string_view path) const {
    return root_.resolveClip(path);
}

void Engine::Init(int ALevel) {
    // Choosing the built level again keeps its board and cells untouched; an invalid level changes
    // nothing and never reaches the table lookups below.
    if (ALevel == game_.level || !rules::validLevel(ALevel)) return;
    game_.level = ALevel;
    game_.cells.clear();

    // The level selector clip shows the frame numbered as the level.
    if (player::Clip* level = stageClip(movie::names::LevelSelectorName)) level->gotoAndStop(ALevel);

    const BoardPlace& place = kBoardPlaces[ALevel - 1];
    // Boards are square; Start deals the colours later, so every cell starts empty.
    game_.board.rows = game_.board.columns = rules::sideOfLevel(ALevel);
    game_.board.colour.fill(0);
    player::Clip* board =
        root_.attachMovie(movie::names::BoardOfLevel[ALevel - 1], game_.boardName, movie::names::BoardDepth);
    // A movie without the board in its library still gets a board clip to show and hide.
    if (!board)
        board = static_cast<player::Clip*>(
            root_.attach(std::make_shared<player::Clip>(), game_.boardName, movie::names::BoardDepth));
    // The board can still be null here when attaching the plain clip failed; its placement is then
    // skipped.
    if (board) {
        board->setPosition(place.x, place.y);
        board->setScale(place.scale);
        // Hidden until ShowGame makes it visible for a dealt game.
        board->setVisible(false);
    }

    game_.journal = Journal();
    game_.supply = ColourSupply();
    // Reserving keeps the vector from reallocating while the cells are emplaced one by one.
    game_.cells.reserve(game_.cellCount());
    // Row by row, so cells[i] matches board index i, which Start relies on when it deals by
    // position.
    for (int r = 0; r < game_.board.rows; ++r)
        for (int c = 0; c < game_.board.columns; ++c)
            game_.cells.emplace_back(game_.board.colour[game_.index(r, c)], root_, game_.boardName, r, c,
                                     game_.animations);
    // The main loop acts on cmStart by dealing a game.
    game_.mode = cmStart;
}

void Engine::Start() {
    game_.over = false;
    // A daily deal's seed follows from the date, variant and level alone, so every player gets the
    // same board; otherwise the next seed comes from the source's own deal sequence.
    const std::uint64_t seed = game_.dailyDate ? rules::dailySeed(rules::Date::fromNumber(game_.dailyDate),
                                                                  game_.board.variant, game_.level)
                                               : random_.dealSeed();
    // Reseeding before the supply is rolled makes the deal's colours follow from the seed alone,
    // which the record relies on.
    random_.reseed(seed);
    game_.record = rules::Record{};
    game_.record.seed = seed;
    game_.record.variant = game_.board.variant;
    game_.record.level = game_.level;
    game_.record.players = game_.players;
    game_.record.dailyDate = game_.dailyDate;
    // The record counts as replayable only for a known variant and a player count from 1 to
    // kMaxPlayers.
    game_.recorded =
        rules::validVariant(game_.board.variant) && game_.players >= 1 && game_.players <= rules::kMaxPlayers;
    game_.supply.Make(random_);
    // Each cell takes the next supply colour, so the cursor ends cellCount entries on.
    for (std::size_t i = 0; i < game_.cells.size(); ++i) {
        game_.board.colour[i] = static_cast<std::uint8_t>(game_.supply.Get());
        game_.cells[i].showStill();
    }
    if (!game_.cells.empty()) {
        // The middle cell (row 3, column 3 on a 7x7 board) is emptied so the first jump has
        // somewhere to land.
        const int middle = game_.index(game_.board.rows / 2, game_.board.columns / 2);
        game_.board.colour[middle] = 0;
        game_.cells[middle].showStill();
    }
    game_.score1 = 0;
    game_.score2 = 0;
    game_.turn = 1;
    // "#" never equals a move's `taken`, so CheckInd gives -1 until a move has really been taken
    // back.
    game_.journal.undoneTaken = "#";
    game_.journal.undonePut = "#";
    game_.journal.Clear();
    // Called after the scores are reset, so both counters show 0.
    ShowGame();
    // -1: the first move can continue no chain.
    game_.board.lastLanding = -1;
    game_.mode = cmLightSet;
}

void Engine::ShowGame() {
    namespace n = movie::names;
    player::Clip* panel1 = stageClip(n::ScorePanel1Name);
    player::Clip* panel2 = stageClip(n::ScorePanel2Name);
    player::Clip* marker1 = stageClip(n::TurnMarker1Name);
    player::Clip* marker2 = stageClip(n::TurnMarker2Name);
    // Any count other than 1 is treated as two players.
    const bool twoPlayers = game_.players != 1;
    if (panel1) panel1->gotoAndStop(twoPlayers ? 2 : 1);
    // One player: the BACK button on the second panel is offered while there is a move to take back.
    game_.undoOffered = !twoPlayers && !game_.journal.taken.empty();
    if (panel2) {
        panel2->gotoAndStop(twoPlayers ? 2 : 1);
        panel2->setVisible(twoPlayers || game_.undoOffered);
    }
    // A marker plays its show animation only for the player to move in a two-player game; every
    // other marker stands on frame 1.
    const bool secondToMove = twoPlayers && game_.turn == 2;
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

    ShowScore(stageClip(n::scoreCounterPath(1)), game_.score1);
    ShowScore(stageClip(n::scoreCounterPath(2)), game_.score2);
    if (player::Clip* board = stageClip(game_.boardName)) board->setVisible(true);
}

void Engine::remember(const rules::Step& step) {
    if (!game_.recorded) return;
    // Once the steps reach the limit, `recorded` turns false for the rest of the game, so a
    // cut-off record is never kept as whole.
    if (static_cast<int>(game_.record.steps.size()) >= rules::kMaxRecordSteps) {
        game_.recorded = false;
        return;
    }
    game_.record.steps.push_back(step);
}

void Engine::passTurn() {
    player::Clip* marker1 = stageClip(movie::names::TurnMarker1Name);
    player::Clip* marker2 = stageClip(movie::names::TurnMarker2Name);
    const bool firstMoved = game_.turn == 1;
    game_.turn = firstMoved ? 2 : 1;
    const char* const show = movie::names::TurnShowLabel;
    const char* const hide = movie::names::TurnHideLabel;
    // The player who just moved hides their marker and the other shows theirs.
    if (marker1) marker1->gotoAndPlay(firstMoved ? hide : show);
    if (marker2) marker2->gotoAndPlay(firstMoved ? show : hide);
}

void Engine::endGame() {
    game_.mode = cmGameOver;
    game_.over = true;
    game_.bonus1 = 0;
    game_.bonus2 = 0;
    // The bonus is earned only when exactly one ball is left; otherwise both bonuses stay 0.
    if (game_.board.balls() != 1) return;
    if (game_.players == 1)
        game_.bonus1 = game_.score1;
    else if (game_.turn == 1) // the turn has passed: player 2 moved last
        game_.bonus2 = game_.score2;
    else
        game_.bonus1 = game_.score1;
}

} // namespace engine
