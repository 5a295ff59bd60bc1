// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/cell_view.hpp"

#include "movie/names.hpp"

namespace engine {

namespace n = movie::names;

// Character 0 is never checked. "b1007" gives row 10, column 7; two-digit fields limit a board to
// 100 rows and 100 columns.
std::optional<CellPosition> parseCellName(std::string_view name, int rows, int columns) {
    if (name.size() != 5) return std::nullopt;
    for (std::size_t i = 1; i < 5; ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    const int row = (name[1] - '0') * 10 + (name[2] - '0');
    const int column = (name[3] - '0') * 10 + (name[4] - '0');
    if (row >= rows || column >= columns) return std::nullopt;
    return CellPosition{row, column};
}

// Only the address of `colour` is kept, and each request reads it again, so the byte must outlive
// the view.
CellView::CellView(const std::uint8_t& colour, player::Clip& root, std::string_view board, int row,
                   int column, int& animations)
    : colour_(&colour), animations_(&animations) {
    const std::string path = std::string(board) + "." + cellName(row, column);
    if (player::Clip* ball = root.resolveClip(path)) clip = ball->ref();
    hold(n::CellEmptyLabel);
}

void CellView::clearMarks() {
    movable = false;
    selected = false;
    landing = false;
}

// A colour of 0 picks the empty label, so this works for empty and occupied cells alike.
void CellView::showStill() {
    clearMarks();
    hold(colour() > 0 ? n::cellLabel(n::CellStill, colour()) : std::string(n::CellEmptyLabel));
}

// Repeating the same value does nothing, so the ball clip is not sent back to its frame.
void CellView::markMovable(bool on) {
    if (on == movable) return;
    movable = on;
    hold(n::cellLabel(on ? n::CellMovable : n::CellStill, colour()));
}

// Unselecting returns to the lit frame, because only a lit ball is selected.
void CellView::markSelected(bool on) {
    if (on == selected) return;
    selected = on;
    if (on)
        play(n::cellLabel(n::CellPulse, colour()));
    else
        hold(n::cellLabel(n::CellMovable, colour()));
}

// An occupied cell refuses the landing mark and keeps landing false.
void CellView::markLanding(bool on) {
    if (on == landing) return;
    if (colour() > 0) {
        landing = false;
        return;
    }
    landing = on;
    hold(on ? n::CellTargetLabel : n::CellEmptyLabel);
}

// The colour is passed in rather than read through colour(), so the vanishing ball's colour can be
// given even when the stored colour no longer holds it. Each call adds 1 to the counter of running
// animations.
void CellView::vanish(int colour) {
    ++*animations_;
    clearMarks();
    play(n::cellLabel(n::CellVanish, colour));
}

// appear reads colour(), so the new colour must be stored before it is called.
void CellView::appear() {
    ++*animations_;
    clearMarks();
    play(n::cellLabel(n::CellAppear, colour()));
}

// A live clip answers for itself; once the clip is gone, the answer falls back to the last
// request.
bool CellView::playing() const {
    if (auto ball = clip.lock()) return ball->playing();
    return play_;
}

void CellView::hold(std::string label) {
    label_ = std::move(label);
    play_ = false;
    if (auto ball = clip.lock()) ball->gotoAndStop(label_);
}

// The label is recorded before the clip is asked, so requestedLabel and requestedPlay stay right
// even without a clip.
void CellView::play(std::string label) {
    label_ = std::move(label);
    play_ = true;
    if (auto ball = clip.lock()) ball->gotoAndPlay(label_);
}

} // namespace engine
