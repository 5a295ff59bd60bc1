// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/cell_timeline.hpp"

#include "movie/names.hpp"
#include "player/button.hpp"
#include "rules/parameters.hpp"

#include <memory>
#include <string>

namespace movie::cell {

namespace {

using player::Clip;

// The main timeline as a cell clip reaches it: cell -> board -> main timeline.
Clip* mainTimelineOf(Clip& cell) {
    // Null when the cell has no parent or its board has none, so every caller must check before
    // using the main timeline.
    Clip* board = cell.parent();
    return board ? board->parent() : nullptr;
}

// Takes back the 1 that Cell::Hide or Cell::Show added to the counter when the animation started.
void reportAnimationEnd(Clip& cell) {
    if (Clip* main = mainTimelineOf(cell))
        main->setVariable(names::AnimationCounter, main->getVariable(names::AnimationCounter).toNumber() - 1);
}

// An invisible button over the ball's disc that hands the cell's name to a function of the main
// timeline.
player::ObjectFactory hotSpot(const char* function, double radius) {
    // The factory builds a new button each time the placement is made, with the function name and
    // radius copied into it.
    return [function, radius] {
        auto button = std::make_shared<player::Button>();
        button->setHitArea(player::HitShape::disc(0, 0, radius));
        // The cell is found again at release time, not when the button is made, and a button that
        // is not inside a cell, or a cell with no main timeline, does nothing.
        button->onRelease = [function](player::Button& self) {
            Clip* cell = self.parent();
            if (!cell) return;
            Clip* main = mainTimelineOf(*cell);
            if (!main) return;
            // The call may send this cell to a frame without the hot-spot; keep nothing of it.
            const std::string name = cell->name();
            main->call(function, {player::Value(name)});
        };
        return button;
    };
}

} // namespace

player::ClipPtr makeTimeline(double hotSpotRadius) {
    auto clip = std::make_shared<Clip>(kFrames);
    clip->addLabel(names::CellEmptyLabel, kEmptyFrame);
    clip->addLabel(names::CellTargetLabel, kTargetFrame);
    // Colour 2, for example, gets "d" at 3, "l" at 9, "sp" at 31, "s" at 121 and "h" at 150.
    for (int colour = 1; colour <= rules::kColours; ++colour) {
        clip->addLabel(names::cellLabel(names::CellStill, colour), plainFrame(colour));
        clip->addLabel(names::cellLabel(names::CellMovable, colour), movableFrame(colour));
        clip->addLabel(names::cellLabel(names::CellPulse, colour), pulseFrame(colour));
        clip->addLabel(names::cellLabel(names::CellAppear, colour), appearFrame(colour));
        clip->addLabel(names::cellLabel(names::CellVanish, colour), vanishFrame(colour));

        const int pulseStart = pulseFrame(colour);
        // At the last pulse frame (47 for colour 2) the clip jumps back to 31, so a selected ball
        // keeps pulsing until some other request moves it.
        clip->setScript(pulseStart + kPulseLength - 1, [pulseStart](Clip& c) { c.gotoAndPlay(pulseStart); });
        // An appearing ball stops on its last frame (120 for colour 1), so the new ball stays
        // shown.
        clip->setScript(appearFrame(colour) + kAppearLength - 1, [](Clip& c) {
            reportAnimationEnd(c);
            c.stop();
        });
        // The last vanishing frame is 149 for colour 1 and 169 for colour 6; from there the clip
        // jumps to the empty frame, one before the target frame 170.
        clip->setScript(vanishFrame(colour) + kVanishLength - 1, [](Clip& c) {
            reportAnimationEnd(c);
            c.gotoAndStop(kEmptyFrame);
        });
    }
    // The empty and target frames hold; without these stops the clip would run on into the next
    // frames.
    clip->setScript(kEmptyFrame, [](Clip& c) { c.stop(); });
    clip->setScript(kTargetFrame, [](Clip& c) { c.stop(); });

    // This hot-spot exists only on the lit frames 8..13, so only a movable ball can be clicked,
    // not a plain, pulsing, appearing or vanishing one. Both placements use depth 1, but their
    // frame ranges do not overlap.
    clip->place({.depth = 1,
                 .name = "",
                 .firstFrame = movableFrame(1),
                 .lastFrame = movableFrame(rules::kColours),
                 .make = hotSpot(names::SplashSet, hotSpotRadius)});
    clip->place({.depth = 1,
                 .name = "",
                 .firstFrame = kTargetFrame,
                 .lastFrame = kTargetFrame,
                 .make = hotSpot(names::Step, hotSpotRadius)});
    return clip;
}

} // namespace movie::cell
