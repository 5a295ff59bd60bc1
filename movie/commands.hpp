// The commands the movie sends its host, each as its decimal number in text: the splash asks for the
// saved names and scores, the window buttons and the drag area ask for window operations.
#pragma once

namespace movie::commands {

inline constexpr const char* LoadSaved = "10";    // the splash, on its frame 148
inline constexpr const char* SaveAndQuit = "100"; // close, after both text forms are written
inline constexpr const char* Minimise = "101";
inline constexpr const char* Enlarge = "102";
inline constexpr const char* Shrink = "103";
inline constexpr const char* MousePress = "104"; // the drag area, for every press over the movie
inline constexpr const char* MouseMove = "105";
inline constexpr const char* MouseRelease = "106";

} // namespace movie::commands
