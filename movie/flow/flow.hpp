// SPDX-License-Identifier: GPL-3.0-or-later
// The game flow: the movie's main timeline with its start-up on frame 1, the loop over frames 2 and 3
// that calls `Main` twice a frame, the `LStart` routine the host runs on frame 4's label, and the
// root functions through which clicks reach the engine.
#pragma once

#include "movie/engine/engine.hpp"
#include "movie/flow/flow_state.hpp"
#include "movie/flow/game_record.hpp"
#include "movie/flow/hints.hpp"
#include "movie/names.hpp"

#include "player/stage.hpp"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace flow {

// Root routines that `Main` opens the screens with; the overlay screens define them.
namespace routines {
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* EnterName = "EnterName";
inline constexpr const char* ShowTop = "ShowTop";
} // namespace routines

inline constexpr int kOverlayDepth = 10000;
inline constexpr int kSplashDepth = 12000;
inline constexpr const char* kSplashName = movie::names::SplashName;
// Frames of the main timeline: 1 start-up, 2 and 3 the loop, 4 "LStart", 5 "LClose".
inline constexpr int kMainFrames = 5;
// The label the host calls when the program is asked to end from outside (the window manager's close, a
// signal, the end of the session): its script does what the close button does.
inline constexpr const char* kCloseLabel = movie::names::CloseLabel;

class ControlPanel;
class KeyRoute;
class Overlays;

class Flow {
public:
    // Builds the main timeline; `stage.load(root())` then starts the movie. The stage's library of clips
    // is registered beforehand (movie::MovieOptions::library).
    Flow(player::Stage& stage, engine::Game& game, engine::RandomSource& random);
    ~Flow();
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    const player::ClipPtr& root() const { return root_; }
    engine::Engine& engine() { return engine_; }
    engine::Game& game() { return game_; }
    FlowState& state() { return state_; }
    // The keyboard's route; more board keys join it.
    KeyRoute* keyRoute() { return keyRoute_.get(); }
    Hints& hints() { return *hints_; }

    // One step of the main loop: counts `vAnim` down and does what the command mode asks.
    void Main();
    // Rebuilds the name memory and score tables from `vNS` and `vTS`, goes on with the game the host
    // handed back in `vGame` if any, and removes the splash.
    void LStart();
    // The hint button's and key's action: a hint for the player whose turn it is.
    void Hint();
    // The D key: the day's daily deal (UTC date by `clock_`), or, when one is on, back to fresh deals. The
    // control panel decides whether it may (not while a screen is open; asked first over a game in progress).
    void DailyDeal();
    // Where the daily deal learns the time (seconds since the epoch); tests set their own.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    // The BACK control's action: takes the last move back, in a one-player game that is not over.
    void Undo();
    // Puts the kept game on the board (its level built when another shows) with its panel, ready for
    // its movable balls to be marked.
    void Resume(const GameRecord& record);
    // The text the host keeps for the game on the board: empty when no game is in progress (none
    // begun since the deal, or the game is over).
    std::string keptGameText() const;
    // Moves have been made in the game on the board and it is not over: throwing it away asks first.
    bool gameInProgress() const;
    // After the level, variant, players or sound changed: the host keeps the player's choices.
    void keepChoices();

    // The instance name of the screen on show: the splash while it covers the stage, else the
    // overlay; empty when the board is in view.
    std::string screenOnShow() const;

private:
    void FrameOne();
    void installRootFunctions();
    void installScreensAndPanel();
    // After the board has been recomputed: the host keeps the game in progress, or forgets the one
    // it kept once there is none.
    void keepGame();

    player::Stage& stage_;
    engine::Game& game_;
    engine::RandomSource& random_;
    FlowState state_;
    player::ClipPtr root_;
    engine::Engine engine_;
    // The screens, the panel and the keyboard, whose routines the root's functions call: they live as
    // long as the flow, and the movie takes the root off the stage before the flow goes.
    std::unique_ptr<Overlays> overlays_;
    std::unique_ptr<ControlPanel> panel_;
    std::unique_ptr<KeyRoute> keyRoute_;
    std::unique_ptr<Hints> hints_;
    // The last recomputation ended the game.
    bool gameOver_ = false;
    // The host holds a kept game (handed back at start or kept since).
    bool gameKept_ = false;
    std::function<std::int64_t()> clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
};

} // namespace flow
