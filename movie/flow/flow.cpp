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

// Root functions take their text from the first argument; with none they get an empty string.
std::string firstArgument(std::span<const Value> args) {
    return args.empty() ? std::string() : args.front().toString();
}

} // namespace

// root_ is declared before engine_, so it exists when the engine is given *root_. hints_ is handed
// the flow itself.
Flow::Flow(player::Stage& stage, engine::Game& game, engine::RandomSource& random)
    : stage_(stage), game_(game), random_(random), root_(std::make_shared<Clip>(kMainFrames)),
      engine_(game, *root_, random), hints_(std::make_unique<Hints>(*this)) {
    Clip& root = *root_;
    root.addLabel("Main", 2);
    root.addLabel(movie::names::StartLabel, 4);
    placeStageItems(root, stage_, kMainFrames);
    root.setScript(1, [this](Clip&) { FrameOne(); });
    root.setScript(2, [this](Clip&) { Main(); });
    // Frame 3 runs the loop step too and sends playback back to 2, so plain playing never reaches
    // frames 4 and 5; only their labels reach them.
    root.setScript(3, [this](Clip& self) {
        Main();
        self.gotoAndPlay(2);
    });
    root.setScript(4, [this](Clip&) { LStart(); });
    // The main loop only acts on animations counting down and on modes that start something; with
    // neither, it waits for a click and the host may stop the clock. A hint on its way keeps the clock
    // going, so that the step that finds the answer ready comes without waiting for input.
    root.setWaitingWhile([this] {
        return game_.animations == 0 &&
               (game_.mode == engine::cmNothing || game_.mode == engine::cmStepSelect) && !hints_->pending();
    });
    root.addLabel(kCloseLabel, 5);
    // Every way of ending saves as the close button does, through the very same routine.
    root.setScript(5, [](Clip& self) { self.call(movie::names::Close); });
    // The root's variables are bound before the screens and panel install their functions.
    bindRootVariables(root, game_, state_);
    installRootFunctions();
    installScreensAndPanel();
    // keyRoute_ is created by installScreensAndPanel, so these keys can only be added after it.
    keyRoute_->addBoardKey(kKeyHint, movie::names::Hint);
    keyRoute_->addBoardKey(kKeyDaily, movie::names::DailyDeal);
}

Flow::~Flow() = default;

void Flow::installScreensAndPanel() {
    // The panel is handed the overlays, so the overlays must be built first.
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
    game_.board.columns = rules::kMaxSide;
    game_.board.rows = rules::kMaxSide;
    game_.boardName = movie::names::BoardName;

    // Resets every game and flow field before the first deal, so frame 1 starts from the same
    // state each time it runs.
    game_.selectedRow = -1;
    game_.selectedColumn = -1;
    game_.mode = engine::cmNothing;
    game_.score1 = 0;
    game_.score2 = 0;
    game_.bonus1 = 0;
    game_.bonus2 = 0;
    game_.board.chain = 0;
    game_.board.lastLanding = 0;
    state_.vTopShow = false;
    state_.entryDue = false;
    game_.level = 0;
    game_.board.variant = rules::kRemover;
    game_.players = 1;
    game_.turn = 1;
    game_.animations = 0;
    game_.sound = true;
    state_.vNS.clear();
    state_.vTS.clear();
    state_.vRS.clear();

    state_.vNames = NameMemory();
    // The name memory starts with one entry before any saved names are read.
    state_.vNames.Add("Anonymous");
    state_.vScore = ScoreTables();

    state_.vsBang.emplace(*root_, movie::names::MoveSound, 100, 0);
    state_.vsGO.emplace(*root_, movie::names::GameOverSound, 100, 0);
    // The engine keeps a pointer into vsBang, so vsBang must not be emplaced again or reset while
    // the engine uses it.
    engine_.setMoveSound(&*state_.vsBang);

    // splashShown is true only if the splash could be attached; screenOnShow relies on it.
    state_.splashShown = root_->attachMovie(movie::names::Splash, kSplashName, kSplashDepth) != nullptr;
    // Level 0 above is replaced here by level 1, giving a deal to show under the splash.
    engine_.Init(1);
}

void Flow::Main() {
    // The countdown comes first: BackStep's 20 reaches 0 on the 20th call, and LightSet runs on
    // that call.
    if (game_.animations > 0) --game_.animations;
    switch (game_.mode) {
    case engine::cmStart:
        engine_.Start();
        break;
    case engine::cmLightSet:
        if (game_.animations == 0) {
            engine_.LightSet();
            // Read after LightSet, which may switch the mode to cmGameOver. A name entry is due
            // only in a one-player game.
            gameOver_ = game_.mode == engine::cmGameOver;
            state_.entryDue = gameOver_ && game_.players == 1;
            keepGame();
        }
        break;
    case engine::cmGameOver:
        // The mode is cleared before the screen's routine runs, so the screen opens once, and any
        // mode the routine sets stands.
        game_.mode = engine::cmNothing;
        root_->call(routines::GameOver);
        break;
    case engine::cmEnterName:
        game_.mode = engine::cmNothing;
        root_->call(routines::EnterName);
        break;
    case engine::cmShowTop:
        game_.mode = engine::cmNothing;
        state_.vTopShow = true;
        root_->call(routines::ShowTop);
        break;
    default:
        break;
    }
    // Runs on every call, whatever the mode, so a pending hint keeps moving.
    hints_->step();
}

void Flow::LStart() {
    // Names are read before scores, the same order Close writes them in.
    state_.vNames.StrGet(state_.vNS);
    state_.vScore.StrGet(state_.vTS);
    const std::optional<movie::Choices> choices = movie::readChoices(state_.vChoices);
    // Choices are read once and then cleared.
    state_.vChoices.clear();
    if (choices) {
        game_.sound = choices->sound;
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
        game_.board.variant = choices->variant;
        game_.players = choices->players;
        showChoices(*root_, game_.board.variant, game_.players);
        engine_.Init(choices->level);
        game_.mode = engine::cmStart;
    }
    // Removed only if it was attached; splashShown is cleared either way.
    if (Clip* splash = root_->childClip(kSplashName)) splash->removeMovieClip();
    state_.splashShown = false;
}

void Flow::DailyDeal() {
    // Switches: with a daily deal on, dailyDate goes to 0 (fresh deals); otherwise it becomes
    // today's UTC date number. Start then deals under the new setting.
    game_.dailyDate = game_.dailyDate ? 0 : rules::utcDate(clock_()).number();
    engine_.Start();
}

void Flow::Hint() {
    hints_->ask();
}

void Flow::Undo() {
    // The BACK control stands only on the one-player panel; a two-player move is never taken back. A
    // game that is over stays over: its last move is not taken back under the game-over screen.
    if (game_.players != 1 || gameOver_) return;
    engine_.BackStep();
}

void Flow::Resume(const GameRecord& record) {
    engine_.Init(record.level);
    // A board whose size does not match the level stops here, with the level built but none of the
    // record applied.
    if (game_.cellCount() != static_cast<int>(record.board.size())) return;
    game_.board.variant = record.variant;
    game_.players = record.players;
    game_.turn = record.turn;
    game_.score1 = record.score1;
    game_.score2 = record.score2;
    game_.bonus1 = 0;
    game_.bonus2 = 0;
    game_.board.chain = record.chain;
    game_.board.lastLanding = record.chainCell;
    rules::Position colours;
    // Each cell's colour is narrowed to a byte.
    for (std::size_t i = 0; i < record.board.size(); ++i)
        colours.colour[i] = static_cast<std::uint8_t>(record.board[i]);
    engine::putBalls(game_, colours);
    // With no record text, game_.record and game_.recorded are not set here.
    if (!record.record.empty()) {
        const rules::RecordReading reading = rules::readRecord(record.record);
        game_.record = reading.record;
        game_.recorded = reading.ok();
    }
    // A daily deal goes on as one: its next deal is the day's too.
    game_.dailyDate = game_.recorded ? game_.record.dailyDate : 0;
    game_.journal = record.journal;
    game_.supply = record.supply;
    random_.restore(record.random);
    game_.selectedRow = -1;
    game_.selectedColumn = -1;
    game_.animations = 0;
    showChoices(*root_, game_.board.variant, game_.players);
    engine_.ShowGame();
    gameOver_ = false;
    state_.entryDue = false;
    // Animations are at 0, so the next Main runs LightSet at once and marks the movable balls.
    game_.mode = engine::cmLightSet;
}

bool Flow::gameInProgress() const {
    // The flow's own game-over flag is checked as well as the game state.
    return !gameOver_ && flow::gameInProgress(game_);
}

std::string Flow::keptGameText() const {
    if (!gameInProgress()) return {};
    return writeGameRecord(recordOf(game_, random_));
}

void Flow::keepGame() {
    std::string text = keptGameText();
    // With no game and nothing kept, the host is not told. When a kept game ends, the empty text
    // is sent so the host forgets it, and gameKept_ turns false.
    if (text.empty() && !gameKept_) return;
    gameKept_ = !text.empty();
    state_.vGame = std::move(text);
    root_->fscommand(movie::commands::text(movie::commands::KeepGame), "");
}

void Flow::keepChoices() {
    // The level, variant, players and sound go into vChoices, then the host is told to keep them.
    state_.vChoices = movie::choicesText({game_.level, game_.board.variant, game_.players, game_.sound});
    root_->fscommand(movie::commands::text(movie::commands::ChoicesChanged), "");
}

std::string Flow::screenOnShow() const {
    // The splash counts as the screen on show while it is up, whatever overlay is set.
    return state_.splashShown ? kSplashName : state_.overlayShown;
}

} // namespace flow
