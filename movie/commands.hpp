// The commands the movie sends its host, each as its decimal number in text: the splash asks for the
// saved names and scores, the window buttons and the drag area ask for window operations.
#pragma once

namespace movie::commands {

inline constexpr const char* LoadSaved = "10"; // the splash, on its frame 148
// After a move or an undo has settled, a deal, or the end of a game: the host keeps "_root.vGame" as
// the game in progress, or forgets the one it kept when the text is empty.
inline constexpr const char* KeepGame = "11";
// A display option was switched: the host keeps "_root.vShowMoves" and "_root.vSymbols".
inline constexpr const char* OptionsChanged = "12";
// Close, after both text forms and "_root.vGame" are written.
inline constexpr const char* SaveAndQuit = "100";
inline constexpr const char* Minimise = "101";
inline constexpr const char* Enlarge = "102";
inline constexpr const char* Shrink = "103";
inline constexpr const char* MousePress = "104"; // the drag area, for every press over the movie
inline constexpr const char* MouseMove = "105";
inline constexpr const char* MouseRelease = "106";

} // namespace movie::commands
