// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the journalled move back: the balls it put vanish, the balls it took come back, and its
// points, the chain state and the colour cursor return to where they were.
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"

namespace engine {

void Engine::BackStep() {
    // Once the game is over its score stands: the game-over screen shows it and the table may already hold
    // it. Every way of undoing (the BACK button, keys) comes through here, so this one check covers them all.
    if (game_.over) return;
    Journal& journal = game_.journal;
    if (journal.put.empty()) return;
    remember(rules::Step{true, {}});
    journal.undoneTaken = journal.taken;
    journal.undonePut = journal.put;
    game_.animations = 20;
    for (const JournalEntry& entry : Journal::entries(journal.put)) {
        if (entry.index >= game_.cellCount()) continue;
        game_.board.colour[entry.index] = 0;
        game_.cells[entry.index].vanish(entry.colour);
    }
    journal.put.clear();
    if (journal.taken.empty()) return;
    for (const JournalEntry& entry : Journal::entries(journal.taken)) {
        if (entry.index >= game_.cellCount()) continue;
        rules::place(game_.board, entry.index, entry.colour);
        game_.cells[entry.index].appear();
    }
    journal.taken.clear();
    game_.supply.StepBack();
    game_.score1 -= journal.points;
    ShowScore(stageClip(movie::names::scoreCounterPath(1)), game_.score1);
    game_.undoOffered = false;
    if (player::Clip* panel2 = stageClip(movie::names::ScorePanel2Name))
        panel2->setVisible(game_.undoOffered);
    game_.board.lastLanding = journal.lastLanding;
    game_.board.chain = journal.chain;
    game_.mode = cmLightSet;
}

} // namespace engine
