// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/key_route.hpp"

#include "movie/engine/cell_view.hpp"
#include "movie/engine/modes.hpp"
#include "movie/flow/overlays.hpp"
#include "movie/names.hpp"

#include <algorithm>

namespace flow {

namespace {

namespace keys = player::keys;
namespace n = movie::names;

bool isUndoKey(int key) {
    return key == keys::Backspace || key == (keys::Control | 'Z');
}

} // namespace

void KeyRoute::call(const char* function) {
    root().call(function);
}

void KeyRoute::call(const char* function, const std::string& argument) {
    root().call(function, {player::Value(argument)});
}

player::Clip* KeyRoute::board() const {
    player::Clip* board = root().childClip(game().boardName);
    return board && board->visible() ? board : nullptr;
}

player::Clip* KeyRoute::shownCursor() const {
    player::Clip* board = this->board();
    player::Clip* cursor = board ? board->childClip(kCursorName) : nullptr;
    return cursor && cursor->visible() ? cursor : nullptr;
}

void KeyRoute::skipSplash() {
    // Going to the splash's loading frame runs its script, which asks the host for the saved tables
    // just as the end of the splash would; once it has asked, nothing more is asked.
    player::Clip* splash = root().childClip(kSplashName);
    if (!splash) return;
    const int load = splash->frameOfLabel(n::SplashLoadLabel);
    if (load > 0 && splash->currentFrame() < load) splash->gotoAndPlay(load);
}

void KeyRoute::mouseMoved() {
    player::Clip* cursor = shownCursor();
    if (!cursor) return;
    player::Clip* board = this->board();
    const player::Point p = board->mousePosition();
    const player::Rect area = board->contentBounds();
    if (p.x >= area.x && p.x < area.x + area.w && p.y >= area.y && p.y < area.y + area.h)
        cursor->setVisible(false);
}

void KeyRoute::keyDown(int key) {
    const std::string screen = flow_.screenOnShow();
    if (screen == kSplashName) {
        skipSplash();
        return;
    }
    // Quitting goes the close button's way wherever the player is, the name entry included.
    if (key == kKeyQuit) return call(n::Close);
    // The name entry keeps Enter, Escape, Up and Down for itself, and letters are typed into its field.
    if (screen == kNameEntryName) return;
    if (key == kKeyShowMoves) return call(n::ToggleMoves);
    if (key == kKeySymbols) return call(n::ToggleSymbols);
    // The panel's keys call what its controls call, with the same guards.
    for (const auto& [panelKey, function] : kPanelKeys)
        if (key == panelKey) return call(function);
    if (!screen.empty()) {
        overlayKey(screen, key);
        return;
    }
    boardKey(key);
}

bool KeyRoute::usesEscape() const {
    if (!flow_.screenOnShow().empty()) return true;
    const engine::Game& g = game();
    return g.mode == engine::cmStepSelect && g.selectedRow >= 0 && g.selectedColumn >= 0;
}

bool KeyRoute::overlayKey(const std::string& screen, int key) {
    const bool turn = key == keys::Left || key == keys::Right;
    if (turn && screen == kTopName) {
        call(key == keys::Left ? n::TopPrev : n::TopNext);
        return true;
    }
    if (turn && screen == kHelpName) {
        call(key == keys::Left ? n::HelpPrev : n::HelpNext);
        return true;
    }
    if (screen == kAskName && (key == keys::Enter || key == keys::Escape)) {
        call(key == keys::Enter ? n::AskYes : n::AskNo);
        return true;
    }
    // Enter and Space close the game-over screen as its button does.
    const bool closes =
        key == keys::Escape || (screen == kGameOverName && (key == keys::Enter || key == ' '));
    if (!closes) return false;
    if (screen == kHelpName)
        call(n::HelpClose);
    else if (screen == kTopName)
        call(n::TopClose);
    else if (screen == kGameOverName) {
        // Its first frame is the one-player screen; the others carry the two-player close.
        player::Clip* over = root().childClip(kGameOverName);
        call(over && over->currentFrame() == 1 ? n::GameOverClose : n::GameOverCloseTwoPlayers);
    } else
        return false;
    return true;
}

void KeyRoute::boardKey(int key) {
    if (key == keys::F1) return call(n::Help);
    if (key == keys::F2) return call(n::Restart);
    if (isUndoKey(key)) {
        // Where the BACK button is offered: on the one-player panel, while there is a move to take back.
        if (game().undoOffered) call(n::Undo);
        return;
    }
    if (auto extra = boardKeys_.find(key); extra != boardKeys_.end()) return call(extra->second);
    if (key == keys::Escape) return call(n::DropSelection);
    const bool arrow = key == keys::Left || key == keys::Right || key == keys::Up || key == keys::Down;
    const bool act = key == keys::Enter || key == ' ';
    if ((!arrow && !act) || !board()) return;
    // The first key only brings the cursor into view, where it stood.
    if (!shownCursor()) return showCursor();
    FlowState& state = flow_.state();
    if (arrow) {
        // The ring stops at the edges.
        state.vKeyR = std::clamp(state.vKeyR + (key == keys::Up     ? -1
                                                : key == keys::Down ? 1
                                                                    : 0),
                                 0, game().board.rows - 1);
        state.vKeyC = std::clamp(state.vKeyC + (key == keys::Left    ? -1
                                                : key == keys::Right ? 1
                                                                     : 0),
                                 0, game().board.columns - 1);
        return showCursor();
    }
    // The cell is the one the ring stands on (the root variables can be set from outside).
    if (state.vKeyR < 0 || state.vKeyR >= game().board.rows || state.vKeyC < 0 ||
        state.vKeyC >= game().board.columns)
        return;
    const engine::CellView& cell =
        game().cells[static_cast<std::size_t>(game().index(state.vKeyR, state.vKeyC))];
    const std::string name = engine::cellName(state.vKeyR, state.vKeyC);
    // The cell's hot-spot: a landing cell steps, a movable ball is chosen.
    if (cell.landing)
        call(n::Step, name);
    else if (cell.movable)
        call(n::SplashSet, name);
}

void KeyRoute::showCursor() {
    player::Clip* board = this->board();
    if (!board) return;
    FlowState& state = flow_.state();
    if (state.vKeyR < 0 || state.vKeyC < 0) {
        state.vKeyR = game().board.rows / 2;
        state.vKeyC = game().board.columns / 2;
    }
    state.vKeyR = std::clamp(state.vKeyR, 0, game().board.rows - 1);
    state.vKeyC = std::clamp(state.vKeyC, 0, game().board.columns - 1);
    player::Clip* cursor = board->childClip(kCursorName);
    if (!cursor) cursor = board->attachMovie(n::KeyCursor, kCursorName, kCursorDepth);
    if (!cursor) return;
    if (player::DisplayObject* cell = board->child(engine::cellName(state.vKeyR, state.vKeyC)))
        cursor->setPosition(cell->x(), cell->y());
    cursor->setVisible(true);
}

void KeyRoute::install(KeyRoute& route, player::Clip& root) {
    root.onKeyDown = [route = &route](player::Clip&, int key) { route->keyDown(key); };
    root.setFunction(n::SkipSplash, [route = &route](player::Clip&, std::span<const player::Value>) {
        route->skipSplash();
        return player::Value();
    });
    root.onMouseMove = [route = &route](player::Clip&) { route->mouseMoved(); };
    root.bindVariable(
        n::EscapeInUse, [route = &route] { return player::Value(route->usesEscape()); },
        [](const player::Value&) {});
}

} // namespace flow
