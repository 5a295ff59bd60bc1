// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's contract: every name, label, frame number and depth that the game flow, the engine, the
// presentation, the host and the driver agree on. The presentation registers the clips under these
// names and draws their frames; the flow and the engine place, attach and drive them and define the
// root functions; the host and the driver read and write the root variables. None of them depends on
// another, only on this header and on movie/commands.hpp.
#pragma once

#include <cstdio>
#include <string>

namespace movie::names {

// --- library clips (linkage names) ---
// Items of the main timeline's frame 1.
inline constexpr const char* DragArea = "_drag"; // hidden clip carrying the mouse listeners
inline constexpr const char* PanelBackground = "_bg";
inline constexpr const char* BoardTray = "_tray";
inline constexpr const char* LevelSelector = "_selLevel";    // 3 frames
inline constexpr const char* VariantSelector = "_selGType";  // 3 frames
inline constexpr const char* PlayersSelector = "_selPlayer"; // 2 frames
inline constexpr const char* ScorePanel1 = "_sc1";           // 2 frames, counter "SC" in both
inline constexpr const char* ScorePanel2 = "_sc2";           // frame 1 BACK button, frame 2 counter "SC"
inline constexpr const char* TurnMarker = "_turn";           // 11 frames, labels "s" and "h"
inline constexpr const char* RestartButton = "_btnRestart";
inline constexpr const char* HelpButton = "_btnHelp";
inline constexpr const char* TopButton = "_btnTop";
inline constexpr const char* GamesButton = "_btnGames";
inline constexpr const char* CloseButton = "_btnClose";
inline constexpr const char* MinimiseButton = "_btnMinimise";
inline constexpr const char* EnlargeButton = "_btnEnlarge";
inline constexpr const char* ShrinkButton = "_btnShrink";
inline constexpr const char* SoundToggle = "_sound"; // 2 frames
inline constexpr const char* HintButton = "_btnHint";
// Parts used inside other clips.
inline constexpr const char* ScoreCounter = "_counter"; // digit clips d0..d6
inline constexpr const char* CounterDigit = "_digit";   // 11 frames, labels "0".."9", 11 blank
inline constexpr const char* Ball = "_ball";            // the 170-frame cell clip
// Attached while the movie runs.
inline constexpr const char* Board7 = "_f1";
inline constexpr const char* Board9 = "_f2";
inline constexpr const char* Board11 = "_f3";
// The board of each level, the first level's first (their sizes are rules::kLevelSides).
inline constexpr const char* BoardOfLevel[] = {Board7, Board9, Board11};
inline constexpr const char* HelpScreen = "_hlp";
inline constexpr const char* GameOverScreen = "_go";
inline constexpr const char* NameScreen = "_en";
inline constexpr const char* TopScreen = "_top";
// The question before a game in progress is thrown away (restart, F2, Ctrl+N, the selectors' arrows).
inline constexpr const char* AskScreen = "_ask";
inline constexpr const char* Splash = "_spl";
// The splash's frame that asks the host for the saved tables; skipping the splash goes there.
inline constexpr const char* SplashLoadLabel = "load";
// The keyboard's cursor ring, attached to the board on show above its cells.
inline constexpr const char* KeyCursor = "_cursor";
// The ring on the landing cell a hint names, attached to the board on show above its cells.
inline constexpr const char* HintRing = "_hintRing";
// Sounds.
inline constexpr const char* MoveSound = "_s1";
inline constexpr const char* GameOverSound = "_s2";

// --- root functions that the presentation's buttons and clips call ---
// Cell hot-spots, with the cell clip's instance name as the one argument.
inline constexpr const char* SplashSet = "SplashSet";
inline constexpr const char* Step = "Step";
// A click on the splash (and any key while it shows): it gives way to the board.
inline constexpr const char* SkipSplash = "SkipSplash";
// The keyboard's Escape on the board: the selected ball goes back to waiting.
inline constexpr const char* DropSelection = "DropSelection";
// Panel.
inline constexpr const char* Restart = "PanelRestart";
// The D key: the day's daily deal (the same board for everyone that day), or back to deals of fresh seeds.
inline constexpr const char* DailyDeal = "PanelDaily";
// The root variable holding what the board shows of a daily deal ("DAILY DEAL 2026-12-17"), read-only.
inline constexpr const char* DailyText = "vDaily";
// The help's control for the same: the help closes and the daily deal is dealt, or left.
inline constexpr const char* HelpDaily = "HelpDaily";
inline constexpr const char* Help = "PanelHelp";
inline constexpr const char* Top = "PanelTop";
inline constexpr const char* Games = "PanelGames";
inline constexpr const char* Close = "PanelClose";
inline constexpr const char* Minimise = "PanelMinimise";
inline constexpr const char* Enlarge = "PanelEnlarge";
inline constexpr const char* Shrink = "PanelShrink";
inline constexpr const char* Undo = "PanelBack";          // the BACK button in SC2's frame 1
inline constexpr const char* Hint = "PanelHint";          // the hint button and the H key
inline constexpr const char* SoundOff = "SoundOff";       // toggle's frame-1 button
inline constexpr const char* SoundOn = "SoundOn";         // toggle's frame-2 button
inline constexpr const char* ToggleSound = "ToggleSound"; // the S key: the switch turns as if clicked
inline constexpr const char* LevelNext = "LevelNext";
inline constexpr const char* LevelPrev = "LevelPrev";
inline constexpr const char* VariantNext = "VariantNext";
inline constexpr const char* VariantPrev = "VariantPrev";
inline constexpr const char* PlayersNext = "PlayersNext";
inline constexpr const char* PlayersPrev = "PlayersPrev";
// The drag area's listeners: every press, move and release of the mouse over the movie.
inline constexpr const char* DragPress = "DragPress";
inline constexpr const char* DragMove = "DragMove";
inline constexpr const char* DragRelease = "DragRelease";
// The two display options (the help screen's toggles and the keys M and C).
inline constexpr const char* ToggleMoves = "ToggleMoves";
inline constexpr const char* ToggleSymbols = "ToggleSymbols";
// Overlay buttons.
inline constexpr const char* HelpClose = "HelpClose";
// The help screen's pages: its arrows (and Left and Right) turn to the page before or after.
inline constexpr const char* HelpPrev = "HelpPrev";
inline constexpr const char* HelpNext = "HelpNext";
inline constexpr const char* GameOverClose = "GameOverClose";            // frame 1: one player
inline constexpr const char* GameOverCloseTwoPlayers = "GameOverClose2"; // frames 2 to 4
inline constexpr const char* NameOk = "NameOk";
inline constexpr const char* NameCancel = "NameCancel";
inline constexpr const char* NamePrev = "NamePrev";
inline constexpr const char* NameNext = "NameNext";
inline constexpr const char* TopClose = "TopClose";
inline constexpr const char* AskYes = "AskYes"; // the question's OK, and Enter
inline constexpr const char* AskNo = "AskNo";   // its CANCEL, and Escape: the game goes on
inline constexpr const char* TopPublish = "TopPublish";
// The top-ten screen's own arrows (and Left and Right): the table before or after the one on show.
inline constexpr const char* TopPrev = "TopPrev";
inline constexpr const char* TopNext = "TopNext";

// --- instance names of what the flow places and attaches on the root, and of the board's extras ---
// The stage items of frame 1 that the engine and the tests address: the level selector, the two score
// panels and the two turn markers.
inline constexpr const char* LevelSelectorName = "L";
inline constexpr const char* ScorePanel1Name = "SC1";
inline constexpr const char* ScorePanel2Name = "SC2";
inline constexpr const char* TurnMarker1Name = "n1";
inline constexpr const char* TurnMarker2Name = "n2";
// The board of the current level, attached at BoardDepth.
inline constexpr const char* BoardName = "_f";
// The splash while it covers the stage, and the overlay screens, one at a time at the overlay depth.
inline constexpr const char* SplashName = "SPL";
inline constexpr const char* HelpScreenName = "HLP";
inline constexpr const char* GameOverScreenName = "GO";
inline constexpr const char* NameScreenName = "EN";
inline constexpr const char* TopScreenName = "TOP";
// The question asked before a game in progress is thrown away.
inline constexpr const char* AskScreenName = "ASK";
// The name entry's arrows, shown when there is more than one name to choose from.
inline constexpr const char* NameArrowsName = "L";
// On the board, above its cells: the keyboard's cursor ring and, below it, the hint's ring.
inline constexpr const char* KeyCursorName = "KEY";
inline constexpr const char* HintRingName = "HNT";

// --- parts inside library clips, by instance name, and the frames and labels the two sides share ---
// A score counter shows a number on digit clips "d0", "d1", ... (the leftmost first); each digit clip
// shows frame 1..10 for 0..9, frame 11 blank and frame 12 a decimal point. The counter's frame says how
// many places it holds: frame 1 the seven places of the game's first look, frame f (2..7) 6 + f places,
// narrower and smaller, so that every number of up to 13 digits shows whole, right-aligned with blanks
// in front. A longer number shows in short on the last frame: its first digit, a point and the next
// three digits on "d0".."d4", then "x10" and the power of ten on "d5".."d7" (left-aligned).
inline constexpr int DigitPlaces = 7;
inline constexpr int MostDigitPlaces = 13;
inline constexpr int BlankDigitFrame = 11;
inline constexpr int PointDigitFrame = 12;
inline constexpr int CounterCompactFrame = MostDigitPlaces - DigitPlaces + 2;
inline constexpr int CounterMantissaPlaces = 5; // "2.391"
inline constexpr int CounterPowerPlaces = 3;
// The counter's frame that holds `places` digit places (DigitPlaces..MostDigitPlaces).
inline constexpr int counterFrameFor(int places) {
    return places - DigitPlaces + 1;
}
// How many digit places a counter's frame holds.
inline constexpr int placesOfCounterFrame(int frame) {
    return frame == CounterCompactFrame ? CounterMantissaPlaces + CounterPowerPlaces
                                        : frame + DigitPlaces - 1;
}
inline std::string digitPlace(int place) {
    return "d" + std::to_string(place);
}
// The counters: "SC" in both score panels and on the game-over screen, which adds "BN" (the bonus, or
// the second player's score) and "TT" (one player's total).
inline constexpr const char* ScoreCounterName = "SC";
inline constexpr const char* BonusCounterName = "BN";
inline constexpr const char* TotalCounterName = "TT";
// The path from the root to the counter of player 1's or player 2's score panel.
inline std::string scoreCounterPath(int player) {
    return std::string(player == 1 ? ScorePanel1Name : ScorePanel2Name) + "." + ScoreCounterName;
}
// The game-over screen's frames: one player's score, bonus and total; the two players' verdicts.
inline constexpr int GameOverOnePlayerFrame = 1;
inline constexpr int GameOverFirstWinsFrame = 2;
inline constexpr int GameOverSecondWinsFrame = 3;
inline constexpr int GameOverDrawFrame = 4;
// The name entry's text, bound to its input field.
inline constexpr const char* NameEntryText = "vName";
// The top-ten screen's rows, 0 at the top: the variables its name slots "N0".."N9" and score slots
// "S0".."S9" show.
inline std::string topNameSlot(int row) {
    return "N" + std::to_string(row);
}
inline std::string topScoreSlot(int row) {
    return "S" + std::to_string(row);
}
// The top-ten screen's mark of the entry just made: a clip whose frame 1 shows nothing and frame
// row + 2 lights that row.
inline constexpr const char* TopHighlight = "NEW";
inline constexpr int topHighlightFrame(int row) {
    return row + 2;
}
// The instance name of the cell clip at a row and column of a board: "b" and each as two digits ("b0910").
inline std::string cellName(int row, int column) {
    char name[32];
    std::snprintf(name, sizeof name, "b%02d%02d", row, column);
    return name;
}
// The cell clip's labels: "b" empty, "bb" a landing cell; for each colour n, "dn" the still ball, "ln"
// a ball that can move, "spn" the selection pulse, "sn" appearing and "hn" vanishing.
inline constexpr const char* CellEmptyLabel = "b";
inline constexpr const char* CellTargetLabel = "bb";
inline constexpr const char* CellStill = "d";
inline constexpr const char* CellMovable = "l";
inline constexpr const char* CellPulse = "sp";
inline constexpr const char* CellAppear = "s";
inline constexpr const char* CellVanish = "h";
inline std::string cellLabel(const char* stretch, int colour) {
    return stretch + std::to_string(colour);
}
// The turn markers' timeline: frame 1 shows nothing; "s" (frame 2) grows the marker of the player to
// move and stops on frame 6, "h" (frame 7) shrinks the other one, which goes back to frame 1 after 11.
inline constexpr const char* TurnShowLabel = "s";
inline constexpr const char* TurnHideLabel = "h";
inline constexpr int TurnMarkerFrames = 11;
inline constexpr int TurnShowFrame = 2;
inline constexpr int TurnShownFrame = 6;
inline constexpr int TurnHideFrame = 7;

// --- the main timeline ---
// The root's path, and the label that reads the saved texts the host has handed over and starts.
inline constexpr const char* RootPath = "_root";
inline constexpr const char* StartLabel = "LStart";
// The label whose script closes the game as the close button does, saving first.
inline constexpr const char* CloseLabel = "LClose";
// The depth at which the board of the current level is attached to the root.
inline constexpr int BoardDepth = 10;
// The tooltip of the control under the pointer, attached to the root by the presentation above the
// overlay screens and the splash; the flow attaches nothing there.
inline constexpr int TooltipDepth = 20000;
inline constexpr const char* TooltipName = "TIP";

// --- root variables that the presentation reads ---
// Selectors: the level (1..3), the variant (1..3) and the number of players (1..2).
inline constexpr const char* LevelVariable = "vLevel";
inline constexpr const char* VariantVariable = "vGType";
inline constexpr const char* PlayersVariable = "vPlayer";
// The count of animation steps still to end: each cell clip lowers it when its animation ends.
inline constexpr const char* AnimationCounter = "vAnim";
// The display options, true or false: a ring on every movable ball, a symbol on every ball.
inline constexpr const char* ShowMovesOption = "vShowMoves";
inline constexpr const char* SymbolsOption = "vSymbols";
// True while the deals are the day's daily deal, read-only: the help's daily deal control shows it.
inline constexpr const char* DailyOption = "vDailyDeal";

// --- root variables that the host and the driver read and write ---
// The names and the score tables as text, and the game in progress ("" when there is none).
inline constexpr const char* NamesText = "vNS";
inline constexpr const char* ScoresText = "vTS";
inline constexpr const char* GameText = "vGame";
// The player's choices as movie/choices.hpp writes them: set by the movie before commands::ChoicesChanged,
// by the host before the start label to start with them.
inline constexpr const char* ChoicesText = "vChoices";
// The records of the top-ten entries (movie/flow/score_records.hpp), beside the tables' text.
inline constexpr const char* RecordsText = "vRS";
// True while Escape means something to the game (a screen over the board, the splash, a chosen ball); the
// host gives Escape a meaning of its own only when it does not. Read only.
inline constexpr const char* EscapeInUse = "vEscapeInUse";
// The sites of the score service and of the games page, scheme included ("https://scores.example.org"),
// from the player's settings or the build; empty when none is set, and PUBLISH and GAMES then ask the host
// to say where to set one.
inline constexpr const char* ScoresSite = "vScoresSite";
inline constexpr const char* GamesSite = "vGamesSite";
// The same variables as paths from outside the movie, as the host's SetVariable takes them.
inline std::string rootVariable(const char* name) {
    return std::string(RootPath) + "." + name;
}

// --- limits shared by the name field, the tables and the host's save file ---
// The longest name the name field takes, in characters; names read back from a saved text are cut to it.
inline constexpr int kLongestName = 30;

} // namespace movie::names
