// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel's actions: restart, HELP and TOP 10 with their guard, GAMES, the window buttons
// and the drag area's commands to the host, the sound switch and the three selectors.
#pragma once

#include "movie/commands.hpp"
#include "movie/flow/flow.hpp"
#include "movie/flow/overlays.hpp"

#include "player/clip.hpp"

#include <functional>
#include <memory>

namespace flow {

class ControlPanel {
public:
    ControlPanel(Flow& flow, Overlays& overlays) : flow_(flow), overlays_(overlays) {}

    // Restart, HELP and TOP 10 act unless an overlay is open (`cmNothing`).
    void Restart();
    // The daily deal (D) starts a new deal as Restart does, the help's control after closing the help.
    void DailyDeal();
    void DailyFromHelp();
    void Help();
    void Top();
    // The rest acts in every mode, also under an overlay.
    void Games();
    void Close();
    void Minimise();
    void Enlarge();
    void Shrink();
    void SoundOff();
    void SoundOn();
    void ToggleSound();
    // The display options; the host is told so that it keeps them.
    void ToggleMoves();
    void ToggleSymbols();
    void LevelNext();
    void LevelPrev();
    void VariantNext();
    void VariantPrev();
    void PlayersToggle();
    void DragPress();
    void DragMove();
    void DragRelease();

    // Defines the panel's functions on the root. The flow owns the panel and unloads nothing before it:
    // the movie takes the root off the stage before the flow goes.
    static void install(ControlPanel& panel, player::Clip& root);

private:
    engine::Game& game() { return flow_.game(); }
    void send(movie::commands::Code command);

    // Runs `action`, which throws the game on the board away, at once when no game is in progress, else
    // once the player has said so in the question box.
    void confirmThen(std::function<void()> action);
    // One step of a variant or players choice (1..count, going round), then a new game.
    void newChoice(int& choice, int count, int step);

    Flow& flow_;
    Overlays& overlays_;
};

} // namespace flow
