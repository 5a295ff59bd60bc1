// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/cell.hpp"

#include "movie/names.hpp"

namespace engine {

namespace n = movie::names;

// Character 0 is never checked. "b0305" gives row 3, column 5; each field has two digits, so rows
// and columns above 99 cannot be named.
std::optional<CellPosition> parseCellName(std::string_view name, int rows, int columns) {
    if (name.size() != 5) return std::nullopt;
    for (std::size_t i = 1; i < 5; ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    const int row = (name[1] - '0') * 10 + (name[2] - '0');
    const int column = (name[3] - '0') * 10 + (name[4] - '0');
    if (row >= rows || column >= columns) return std::nullopt;
    return CellPosition{row, column};
}

// When the path finds no clip, N stays empty and every later request is only recorded.
Cell::Cell(player::Clip& root, std::string_view board, int AR, int AC, int& anim) : anim_(&anim) {
    const std::string path = std::string(board) + "." + cellName(AR, AC);
    if (player::Clip* clip = root.resolveClip(path)) N = clip->ref();
    hold(n::CellEmptyLabel);
}

void Cell::clearMarks() {
    L = false;
    SP = false;
    BB = false;
}

// Clearing the marks means a new ball never takes over the lit, selected or landing state of the
// one before it.
void Cell::COLSet(int ACOL) {
    COL = ACOL;
    clearMarks();
    hold(n::cellLabel(n::CellStill, ACOL));
}

void Cell::BlankSet() {
    COL = 0;
    clearMarks();
    hold(n::CellEmptyLabel);
}

// Setting the same value again does nothing, so the clip is not sent back to its frame.
void Cell::LSet(bool AL) {
    if (AL == L) return;
    L = AL;
    hold(n::cellLabel(AL ? n::CellMovable : n::CellStill, COL));
}

// Unselecting goes back to the lit frame, not the still one, because only a movable ball is
// selected.
void Cell::SPSet(bool ASP) {
    if (ASP == SP) return;
    SP = ASP;
    if (ASP)
        play(n::cellLabel(n::CellPulse, COL));
    else
        hold(n::cellLabel(n::CellMovable, COL));
}

// An occupied cell cannot be a landing cell: the request is dropped and BB stays false.
void Cell::BBSet(bool ABB) {
    if (ABB == BB) return;
    if (COL > 0) {
        BB = false;
        return;
    }
    BB = ABB;
    hold(ABB ? n::CellTargetLabel : n::CellEmptyLabel);
}

// COL is cleared at once, so the vanishing colour comes from the argument. The counter goes up
// here and is taken back by the timeline's script when the vanishing ends.
void Cell::Hide(int ACOL) {
    ++*anim_;
    COL = 0;
    clearMarks();
    play(n::cellLabel(n::CellVanish, ACOL));
}

// The counter goes up for the appearing animation; the timeline's script takes the 1 back when it
// ends.
void Cell::Show(int ACOL) {
    COL = ACOL;
    ++*anim_;
    clearMarks();
    play(n::cellLabel(n::CellAppear, ACOL));
}

// A live clip answers for itself; once the clip is gone, the answer falls back to the last
// request.
bool Cell::playing() const {
    if (auto clip = N.lock()) return clip->playing();
    return play_;
}

// The label is recorded before the clip is asked, so requestedLabel is correct even without a
// clip.
void Cell::hold(std::string label) {
    label_ = std::move(label);
    play_ = false;
    if (auto clip = N.lock()) clip->gotoAndStop(label_);
}

void Cell::play(std::string label) {
    label_ = std::move(label);
    play_ = true;
    if (auto clip = N.lock()) clip->gotoAndPlay(label_);
}

} // namespace engine
