// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/flow.hpp"

#include "movie/choices.hpp"
#include "movie/commands.hpp"
#include "movie/flow/control_panel.hpp"
#include "movie/flow/key_route.hpp"
#include "movie/flow/overlays.hpp"
#include "movie/flow/root_variables.hpp"
#include "movie/flow/score_records.hpp"
#include "movie/flow/stage_items.hpp"
#include "movie/names.hpp"
#include "rules/daily.hpp"
#include "rules/record.hpp"

namespace flow {

namespace {

using player::Clip;
using player::Value;

std::string firstArgument(std::span<const Value> args) {
    return args.empty() ? std::string() : args.front().toString();
}

} // namespace

Flow::Flow(player::Stage& stage, engine::Game& game, engine::RandomSource& random)
    : stage_(stage), game_(game), random_(random), root_(std::make_shared<Clip>(kMainFrames)),
      engine_(game, *root_, random), hints_(std::make_unique<Hints>(*this)) {
    Clip& root = *root_;
    root.addLabel("Main", 2);
    root.addLabel(movie::names::StartLabel, 4);
    placeStageItems(root, stage_, kMainFrames);
    root.setScript(1, [this](Clip&) { FrameOne(); });
    root.setScript(2, [this](Clip&) { Main(); });
    root.setScript(3, [this](Clip& self) {
        Main();
        self.gotoAndPlay(2);
    });
    root.setScript(4, [this](Clip&) { LStart(); });
    // The main loop only acts on animations counting down and on modes that start something; with
    // neither, it waits for a click and the host may stop the clock. A hint on its way keeps the clock
    // going, so that the step that finds the answer ready comes without waiting for input.
    root.setWaitingWhile([this] {
        return game_.vAnim == 0 && (game_.vCM == engine::cmNothing || game_.vCM == engine::cmStepSelect) &&
               !hints_->pending();
    });
    root.addLabel(kCloseLabel, 5);
    // Every way of ending saves as the close button does, through the very same routine.
    root.setScript(5, [](Clip& self) { self.call(movie::names::Close); });
    bindRootVariables(root, game_, state_);
    installRootFunctions();
    installScreensAndPanel();
    keyRoute_->addBoardKey(kKeyHint, movie::names::Hint);
    keyRoute_->addBoardKey(kKeyDaily, movie::names::DailyDeal);
}

Flow::~Flow() = default;

void Flow::installScreensAndPanel() {
    overlays_ = std::make_unique<Overlays>(*this);
    Overlays::install(*overlays_, *root_);
    panel_ = std::make_unique<ControlPanel>(*this, *overlays_);
    ControlPanel::install(*panel_, *root_);
    keyRoute_ = std::make_unique<KeyRoute>(*this);
    KeyRoute::install(*keyRoute_, *root_);
}

void Flow::installRootFunctions() {
    Clip& root = *root_;
    root.setFunction(movie::names::SplashSet, [this](Clip&, std::span<const Value> args) {
        engine_.SplashSet(firstArgument(args));
        return Value();
    });
    root.setFunction(movie::names::Step, [this](Clip&, std::span<const Value> args) {
        engine_.Step(firstArgument(args));
        return Value();
    });
    root.setFunction(movie::names::Undo, [this](Clip&, std::span<const Value>) {
        Undo();
        return Value();
    });
    root.setFunction(movie::names::DailyDeal, [this](Clip&, std::span<const Value>) {
        DailyDeal();
        return Value();
    });
    root.setFunction(movie::names::Hint, [this](Clip&, std::span<const Value>) {
        Hint();
        return Value();
    });
    root.setFunction(movie::names::DropSelection, [this](Clip&, std::span<const Value>) {
        engine_.DropSelection();
        return Value();
    });
}

void Flow::FrameOne() {
    game_.cW = 11;
    game_.cH = 11;
    game_.cN = "_f";

    game_.vSplR = -1;
    game_.vSplC = -1;
    game_.vCM = engine::cmNothing;
    game_.vScore1 = 0;
    game_.vScore2 = 0;
    game_.vBonus1 = 0;
    game_.vBonus2 = 0;
    game_.vSSS = 0;
    game_.vLInd = 0;
    state_.vTopShow = false;
    state_.entryDue = false;
    game_.vLevel = 0;
    game_.vGType = 1;
    game_.vPlayer = 1;
    game_.vPlayerS = 1;
    game_.vAnim = 0;
    game_.vSound = true;
    state_.vNS.clear();
    state_.vTS.clear();
    state_.vRS.clear();

    state_.vNames = NameMemory();
    state_.vNames.Add("Anonymous");
    state_.vScore = ScoreTables();

    state_.vsBang.emplace(*root_, movie::names::MoveSound, 100, 0);
    state_.vsGO.emplace(*root_, movie::names::GameOverSound, 100, 0);
    engine_.setMoveSound(&*state_.vsBang);

    root_->attachMovie(movie::names::Splash, kSplashName, kSplashDepth);
    engine_.Init(1);
}

void Flow::Main() {
    if (game_.vAnim > 0) --game_.vAnim;
    switch (game_.vCM) {
    case engine::cmStart:
        engine_.Start();
        break;
    case engine::cmLightSet:
        if (game_.vAnim == 0) {
            engine_.LightSet();
            gameOver_ = game_.vCM == engine::cmGameOver;
            state_.entryDue = gameOver_ && game_.vPlayer == 1;
            keepGame();
        }
        break;
    case engine::cmGameOver:
        game_.vCM = engine::cmNothing;
        root_->call(routines::GameOver);
        break;
    case engine::cmEnterName:
        game_.vCM = engine::cmNothing;
        root_->call(routines::EnterName);
        break;
    case engine::cmShowTop:
        game_.vCM = engine::cmNothing;
        state_.vTopShow = true;
        root_->call(routines::ShowTop);
        break;
    default:
        break;
    }
    hints_->step();
}

void Flow::LStart() {
    state_.vNames.StrGet(state_.vNS);
    state_.vScore.StrGet(state_.vTS);
    const std::optional<movie::Choices> choices = movie::readChoices(state_.vChoices);
    state_.vChoices.clear();
    if (choices) {
        game_.vSound = choices->sound;
        showSound(*root_, choices->sound);
    }
    takeRecords(state_.vScore, state_.vRS);
    // A text that cannot be read stays in `vGame`: the host sets its file aside.
    if (std::optional<GameRecord> record = readGameRecord(state_.vGame)) {
        Resume(*record);
        gameKept_ = true;
        state_.vGame.clear();
    } else if (choices) {
        // The deal made under the splash gives way to one of the player's choices.
        game_.vGType = choices->variant;
        game_.vPlayer = choices->players;
        showChoices(*root_, game_.vGType, game_.vPlayer);
        engine_.Init(choices->level);
        game_.vCM = engine::cmStart;
    }
    if (Clip* splash = root_->childClip(kSplashName)) splash->removeMovieClip();
}

void Flow::DailyDeal() {
    // As a restart: nothing while a screen is open.
    if (game_.vCM == engine::cmNothing) return;
    game_.vDailyDate = game_.vDailyDate ? 0 : rules::utcDate(clock_()).number();
    engine_.Start();
}

void Flow::Hint() {
    hints_->ask();
}

void Flow::Undo() {
    // The BACK control stands only on the one-player panel; a two-player move is never taken back. A
    // game that is over stays over: its last move is not taken back under the game-over screen.
    if (game_.vPlayer != 1 || gameOver_) return;
    engine_.BackStep();
}

void Flow::Resume(const GameRecord& record) {
    engine_.Init(record.level);
    if (game_.cellCount() != static_cast<int>(record.board.size())) return;
    game_.vGType = record.variant;
    game_.vPlayer = record.players;
    game_.vPlayerS = record.turn;
    game_.vScore1 = record.score1;
    game_.vScore2 = record.score2;
    game_.vBonus1 = 0;
    game_.vBonus2 = 0;
    game_.vSSS = record.chain;
    game_.vLInd = record.chainCell;
    for (std::size_t i = 0; i < record.board.size(); ++i) {
        if (record.board[i] > 0)
            game_.FF[i].COLSet(record.board[i]);
        else
            game_.FF[i].BlankSet();
    }
    game_.recorded = false;
    if (!record.record.empty()) {
        const rules::RecordReading reading = rules::readRecord(record.record);
        game_.record = reading.record;
        game_.recorded = reading.ok();
    }
    // A daily deal goes on as one: its next deal is the day's too.
    game_.vDailyDate = game_.recorded ? game_.record.dailyDate : 0;
    game_.BACK = record.journal;
    game_.COL = record.supply;
    random_.restore(record.random);
    game_.vSplR = -1;
    game_.vSplC = -1;
    game_.vAnim = 0;
    showChoices(*root_, game_.vGType, game_.vPlayer);
    engine_.ShowGame();
    gameOver_ = false;
    state_.entryDue = false;
    game_.vCM = engine::cmLightSet;
}

bool Flow::gameInProgress() const {
    return !gameOver_ && flow::gameInProgress(game_);
}

std::string Flow::keptGameText() const {
    if (!gameInProgress()) return {};
    return writeGameRecord(recordOf(game_, random_));
}

void Flow::keepGame() {
    std::string text = keptGameText();
    if (text.empty() && !gameKept_) return;
    gameKept_ = !text.empty();
    state_.vGame = std::move(text);
    root_->fscommand(movie::commands::text(movie::commands::KeepGame), "");
}

void Flow::keepChoices() {
    state_.vChoices = movie::choicesText({game_.vLevel, game_.vGType, game_.vPlayer, game_.vSound});
    root_->fscommand(movie::commands::text(movie::commands::ChoicesChanged), "");
}

std::string Flow::screenOnShow() const {
    if (player::DisplayObject* splash = root_->attachedAt(kSplashDepth)) return splash->name();
    if (player::DisplayObject* overlay = root_->attachedAt(kOverlayDepth)) return overlay->name();
    return "";
}

} // namespace flow
