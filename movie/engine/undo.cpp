// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the journalled move back: the balls it put vanish, the balls it took come back, and its
// points, the chain state and the colour cursor return to where they were.
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"

namespace engine {

void Engine::BackStep() {
    // Once the game is over its score stands: the game-over screen shows it and the table may already hold
    // it. Every way of undoing (the BACK button, keys) comes through here, so this one check covers them all.
    if (game_.vOver) return;
    Journal& journal = game_.BACK;
    if (journal.SH.empty()) return;
    remember(rules::Step{true, {}});
    journal.SSOLD = journal.SS;
    journal.SHOLD = journal.SH;
    game_.vAnim = 20;
    for (const JournalEntry& entry : Journal::entries(journal.SH))
        if (entry.index < game_.cellCount()) game_.FF[entry.index].Hide(entry.colour);
    journal.SH.clear();
    if (journal.SS.empty()) return;
    for (const JournalEntry& entry : Journal::entries(journal.SS))
        if (entry.index < game_.cellCount()) game_.FF[entry.index].Show(entry.colour);
    journal.SS.clear();
    game_.COL.StepBack();
    game_.vScore1 -= journal.SC;
    ShowScore(stageClip("SC1.SC"), game_.vScore1);
    if (player::Clip* panel2 = stageClip("SC2")) panel2->setVisible(false);
    game_.vLInd = journal.LInd;
    game_.vSSS = journal.SSS;
    game_.vCM = cmLightSet;
}

} // namespace engine
