// The movie's shared vocabulary: the linkage names of its library clips and the names of the root
// functions that buttons and clips call. The presentation registers the clips, the game flow places
// and attaches them and defines the functions; neither depends on the other, only on these names.
#pragma once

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
inline constexpr const char* HelpScreen = "_hlp";
inline constexpr const char* GameOverScreen = "_go";
inline constexpr const char* NameScreen = "_en";
inline constexpr const char* TopScreen = "_top";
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
inline constexpr const char* Help = "PanelHelp";
inline constexpr const char* Top = "PanelTop";
inline constexpr const char* Games = "PanelGames";
inline constexpr const char* Close = "PanelClose";
inline constexpr const char* Minimise = "PanelMinimise";
inline constexpr const char* Enlarge = "PanelEnlarge";
inline constexpr const char* Shrink = "PanelShrink";
inline constexpr const char* Undo = "PanelBack";    // the BACK button in SC2's frame 1
inline constexpr const char* Hint = "PanelHint";    // the hint button and the H key
inline constexpr const char* SoundOff = "SoundOff"; // toggle's frame-1 button
inline constexpr const char* SoundOn = "SoundOn";   // toggle's frame-2 button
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
inline constexpr const char* GameOverClose = "GameOverClose";            // frame 1: one player
inline constexpr const char* GameOverCloseTwoPlayers = "GameOverClose2"; // frames 2 to 4
inline constexpr const char* NameOk = "NameOk";
inline constexpr const char* NameCancel = "NameCancel";
inline constexpr const char* NamePrev = "NamePrev";
inline constexpr const char* NameNext = "NameNext";
inline constexpr const char* TopClose = "TopClose";
inline constexpr const char* TopPublish = "TopPublish";

// --- root variables that the presentation reads ---
// The display options, true or false: a ring on every movable ball, a symbol on every ball.
inline constexpr const char* ShowMovesOption = "vShowMoves";
inline constexpr const char* SymbolsOption = "vSymbols";

// --- limits shared by the name field, the tables and the host's save file ---
// The longest name the name field takes, in characters; names read back from a saved text are cut to it.
inline constexpr int kLongestName = 30;

} // namespace movie::names
