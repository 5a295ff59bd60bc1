// SPDX-License-Identifier: GPL-3.0-or-later
// The commands the movie sends its host. Each has a code, and the movie sends it as the code's decimal
// text, the only text it ever sends: the splash asks for the saved names and scores, the window buttons
// and the drag area ask for window operations.
#pragma once

#include <string>

namespace movie::commands {

enum Code : int {
    LoadSaved = 10, // the splash, on its frame 148
    // After a move or an undo has settled, a deal, or the end of a game: the host keeps "_root.vGame"
    // as the game in progress, or forgets the one it kept when the text is empty.
    KeepGame = 11,
    // A display option was switched: the host keeps "_root.vShowMoves" and "_root.vSymbols".
    OptionsChanged = 12,
    // An entry went into the score tables: the host saves "_root.vNS" and "_root.vTS", written just before,
    // at once, so that a crash or a kill after it loses nothing.
    EntryMade = 13,
    // The level, variant, players or the sound switch changed: the host keeps "_root.vChoices".
    ChoicesChanged = 14,
    // PUBLISH or GAMES was pressed with no site set for it: the host tells the player where to set one.
    NoScoresSite = 15,
    NoGamesSite = 16,
    // Close, after both text forms and "_root.vGame" are written.
    SaveAndQuit = 100,
    Minimise = 101,
    Enlarge = 102,
    Shrink = 103,
    MousePress = 104, // the drag area, for every press over the movie
    MouseMove = 105,
    MouseRelease = 106,
};

// The text the movie sends for a command.
inline std::string text(Code code) {
    return std::to_string(static_cast<int>(code));
}

} // namespace movie::commands
