// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/stage_items.hpp"

#include "movie/names.hpp"
#include "player/text_field.hpp"

#include <memory>

namespace flow {

namespace {

// One row of the stage's fixed layout: the depth on the main timeline, the library linkage to make
// the clip from, the instance name ("" for none), position and scale. forEachPlaced matches a clip
// to its row by depth alone, so no two rows may share a depth.
struct StageItem {
    int depth;
    const char* linkage;
    const char* name;
    double x;
    double y;
    double scaleX;
    double scaleY;
};

namespace n = movie::names;

// Kept apart from every depth of kItems (148 the highest), so the text field never takes a row's
// depth and forEachPlaced never pairs it with a row.
constexpr int kDailyTextDepth = 152;

// The two turn markers share one linkage and are told apart only by instance name and depth;
// showChoices and showSound find their rows by the linkage pointer, so those rows must hold the
// very n:: constants they compare with.
constexpr StageItem kItems[] = {
    {1, n::DragArea, "", 430, 190, 0.4, 0.3784},
    {3, n::PanelBackground, "", 0, 0, 1, 1},
    {5, n::BoardTray, "", 0, 0, 1, 1},
    {6, n::LevelSelector, n::LevelSelectorName, 366, 160, 1, 1},
    {18, n::VariantSelector, "", 366, 190, 1, 1},
    {30, n::ScorePanel1, n::ScorePanel1Name, 380, 40, 1, 1},
    {60, n::PlayersSelector, "", 364.5, 219, 1, 1},
    {72, n::ScorePanel2, n::ScorePanel2Name, 380, 100, 1, 1},
    {102, n::TurnMarker, n::TurnMarker2Name, 382, 108, 0.5, 0.5},
    {105, n::TurnMarker, n::TurnMarker1Name, 382, 48, 0.5, 0.5},
    {108, n::RestartButton, "", 368, 295, 1, 1},
    {113, n::HelpButton, "", 432, 295, 1, 1},
    {118, n::TopButton, "", 368, 329, 1, 1},
    {123, n::GamesButton, "", 432, 329, 1, 1},
    {128, n::CloseButton, "", 483.75, 11.75, 0.5, 0.5},
    {132, n::MinimiseButton, "", 463.75, 11.75, 0.5, 0.5},
    {136, n::EnlargeButton, "", 443.75, 11.75, 0.5, 0.5},
    {140, n::ShrinkButton, "", 423.75, 11.75, 0.5, 0.5},
    {144, n::SoundToggle, "", 430, 270, 0.8, 0.8},
    // Beside the sound switch, where the panel had room, and of its size.
    {148, n::HintButton, "", 460, 268, 0.8, 0.8},
};

} // namespace

// Each placement covers frames 1..lastFrame; the clip is made later, when the placement's make is
// called, so `stage` is captured by reference and has to outlive the placements of `root`.
void placeStageItems(player::Clip& root, player::Stage& stage, int lastFrame) {
    for (const StageItem& item : kItems) {
        player::Placement placement;
        placement.depth = item.depth;
        placement.name = item.name;
        placement.firstFrame = 1;
        placement.lastFrame = lastFrame;
        placement.x = item.x;
        placement.y = item.y;
        placement.scaleX = item.scaleX;
        placement.scaleY = item.scaleY;
        // Copies the linkage pointer into the lambda, so the lambda does not refer to the loop
        // variable once the loop has moved on.
        placement.make = [&stage, linkage = item.linkage] { return stage.makeFromLibrary(linkage); };
        root.place(std::move(placement));
    }
    // The daily deal's date, in the strip above the board, where every board size leaves room.
    player::Placement daily;
    daily.depth = kDailyTextDepth;
    daily.name = n::DailyText;
    daily.firstFrame = 1;
    daily.lastFrame = lastFrame;
    // Makes a dynamic 200x12 field at (14, 1), 9-point bold white, bound to the DailyText
    // variable, whose getter in bindRootVariables gives the date text, or "" when the game has no
    // daily date.
    daily.make = [] {
        auto field = std::make_shared<player::TextField>(player::TextField::Type::Dynamic,
                                                         player::Rect{14, 1, 200, 12});
        field->setStyle({.size = 9, .colour = 0xFFFFFF, .bold = true});
        field->bindTo(n::DailyText);
        return field;
    };
    root.place(std::move(daily));
}

// Calls `act` with each clip that frame 1 placed and the item it was made from.
template <class Act> void forEachPlaced(player::Clip& root, Act&& act) {
    // Only clips whose container is `root` count; text fields and any other kind of child are
    // passed over.
    for (const player::DisplayObjectPtr& child : root.children()) {
        if (child->kind() != player::DisplayObject::Kind::Clip || child->container() != &root) continue;
        auto& clip = static_cast<player::Clip&>(*child);
        // A child at a row's depth is left out when it is the object root.attachedAt gives for
        // that depth.
        for (const StageItem& item : kItems)
            if (item.depth == child->depth() && root.attachedAt(item.depth) != child.get()) act(clip, item);
    }
}

// Linkages are compared as pointers, not as text; a match sends the selector to the frame of the
// same number, e.g. variant 2 to frame 2.
void showChoices(player::Clip& root, int variant, int players) {
    forEachPlaced(root, [variant, players](player::Clip& clip, const StageItem& item) {
        if (item.linkage == n::VariantSelector) clip.gotoAndStop(variant);
        if (item.linkage == n::PlayersSelector) clip.gotoAndStop(players);
    });
}

void showSound(player::Clip& root, bool on) {
    forEachPlaced(root, [on](player::Clip& clip, const StageItem& item) {
        // Frame 1 shows sound on, frame 2 off.
        if (item.linkage == n::SoundToggle) clip.gotoAndStop(on ? 1 : 2);
    });
}

} // namespace flow
