// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way into the game: every key calls the very root function that the matching click
// calls, so the guards of each control hold for keys too. On the board a cursor ring stands on one
// cell from the first key on (arrows move it, Enter or Space act on its cell, Escape drops the
// selection) and hides when the mouse moves over the board; the splash gives way at a click or any
// key; the overlays close on Escape as their close buttons do.
#pragma once

#include "movie/flow/flow.hpp"

#include "player/clip.hpp"

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace flow {

// The cursor's instance name on the board, and its depth there: above every cell.
inline constexpr const char* kCursorName = movie::names::KeyCursorName;
inline constexpr int kCursorDepth = 1000;
// Option keys, as the player hands letters on: capitals.
inline constexpr int kKeyShowMoves = 'M';
inline constexpr int kKeySymbols = 'C';
inline constexpr int kKeyQuit = player::keys::Control | 'Q';
// Keys for the panel's controls, anywhere but on the splash and in the name entry: each calls the
// function its control calls, so the control's guard holds ("+" also on the "=" key it shares).
inline constexpr std::pair<int, const char*> kPanelKeys[] = {
    {player::keys::Control | 'N', movie::names::Restart},
    {'T', movie::names::Top},
    {'S', movie::names::ToggleSound},
    {'+', movie::names::Enlarge},
    {'=', movie::names::Enlarge},
    {'-', movie::names::Shrink},
};

class KeyRoute {
public:
    explicit KeyRoute(Flow& flow) : flow_(flow) {}

    void keyDown(int key);
    // Whether Escape would act now: on any screen over the board (each closes or keeps it), under the
    // splash (any key ends it), or on the board with a ball chosen.
    bool usesEscape() const;
    // The splash gives way: it asks the host for the saved tables now, as its end would.
    void skipSplash();
    // The pointer over the board hides the cursor: the mouse has taken over.
    void mouseMoved();

    // Adds a key that acts on the board in play (not under an overlay or the splash), by the root
    // function its control calls.
    void addBoardKey(int key, const char* rootFunction) { boardKeys_[key] = rootFunction; }

    // The cursor on show, or null when it is hidden.
    player::Clip* shownCursor() const;

    // Listens to the root's keys and mouse and defines `SkipSplash`; the flow owns the object.
    static void install(KeyRoute& route, player::Clip& root);

private:
    player::Clip& root() const { return *flow_.root(); }
    engine::Game& game() const { return flow_.game(); }
    void call(const char* function);
    void call(const char* function, const std::string& argument);
    bool overlayKey(const std::string& screen, int key);
    void boardKey(int key);
    // Puts the cursor on its cell of the board on show, attaching it when needed, and shows it.
    void showCursor();
    player::Clip* board() const;

    Flow& flow_;
    std::map<int, const char*> boardKeys_;
};

} // namespace flow
