// SPDX-License-Identifier: GPL-3.0-or-later
// The makers of the presentation's library clips, one per linkage name of movie/names.hpp.
#pragma once

#include "movie/names.hpp"
#include "movie/presentation/looks.hpp"
#include "player/clip.hpp"

#include <string>

namespace presentation {

// Panel background, board tray and the hidden drag area.
player::ClipPtr makePanelBackground(const LooksPtr& looks);
player::ClipPtr makeBoardTray(const LooksPtr& looks);
player::ClipPtr makeDragArea(const LooksPtr& looks);

// A board of cells x cells sockets with one cell clip per socket, named bRRCC.
player::ClipPtr makeBoard(const LooksPtr& looks, int cells);
inline constexpr double kCellPitch = 45;
inline constexpr double kSocketSize = 40;
using movie::names::cellName;
// The keyboard's cursor ring, centred on its origin, which the flow puts on a cell of the board.
player::ClipPtr makeKeyCursor(const LooksPtr& looks);
// The ring a hint puts on the landing cell it names, centred on its origin.
player::ClipPtr makeHintRing(const LooksPtr& looks);
// One socket of the boards' surface centred on (cx, cy), as the boards draw it (the help screen's
// pictures use it too).
void drawSocket(cairo_t* cr, double cx, double cy);

// The three selectors.
enum class Selector { Level, Variant, Players };
player::ClipPtr makeSelector(const LooksPtr& looks, Selector which);

// Score display: a digit place, the seven-place counter and the two panels.
player::ClipPtr makeDigit(const LooksPtr& looks);
player::ClipPtr makeCounter(const LooksPtr& looks);
player::ClipPtr makeScorePanel1(const LooksPtr& looks);
player::ClipPtr makeScorePanel2(const LooksPtr& looks);

player::ClipPtr makeTurnMarker(const LooksPtr& looks);

// The buttons of the panel.
enum class PanelButton { Restart, Help, Top, Games, Close, Minimise, Enlarge, Shrink, Hint };
player::ClipPtr makePanelButton(const LooksPtr& looks, PanelButton which);
player::ClipPtr makeSoundToggle(const LooksPtr& looks);

} // namespace presentation
