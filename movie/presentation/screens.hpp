// SPDX-License-Identifier: GPL-3.0-or-later
// The four overlay screens (help, game over, name entry, top ten) and the opening splash: library
// clips whose buttons call the main timeline's functions of movie/names.hpp. What fills them (the
// counters, the name, the table) is the game flow's business; these only look and report clicks.
#pragma once

#include "movie/names.hpp"
#include "movie/presentation/looks.hpp"
#include "player/stage.hpp"

#include <string>
#include <string_view>

namespace presentation {

// Registers `_hlp`, `_go`, `_en`, `_top`, `_ask` and `_spl` on the stage.
void registerScreens(player::Stage& stage, const LooksPtr& looks);

player::ClipPtr makeHelpScreen(const LooksPtr& looks);
player::ClipPtr makeGameOverScreen(const LooksPtr& looks);
player::ClipPtr makeNameScreen(const LooksPtr& looks);
player::ClipPtr makeTopScreen(const LooksPtr& looks);
player::ClipPtr makeAskScreen(const LooksPtr& looks);
player::ClipPtr makeSplash(const LooksPtr& looks);

// What the name field takes (UTF-8): every printable character whose code is below 256, which the score
// message carries as three digits each, except "|", which separates the saved names.
std::string nameCharacters();
inline constexpr int kNameMaxChars = movie::names::kLongestName;

// The splash: 150 frames; a new letter ball every 4 frames from frame 1, each growing over 4 frames.
inline constexpr int kSplashFrames = 150;
inline constexpr int kSplashCommandFrame = 148;
inline constexpr int kLetterBallInterval = 4;

} // namespace presentation
