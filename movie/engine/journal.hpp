// SPDX-License-Identifier: GPL-3.0-or-later
// The undo journal (the movie's `_BACK`): the last move as text, the balls it removed (`SS`) and
// put (`SH`), its points and the chain state before it, and the memory of the move last taken back.
// Taking the move back changes the board and is the engine's `BackStep`.
//
// Text form of `SS` and `SH`: the number of entries in decimal, then per entry the cell index as
// three digits and the colour as one. The count has as many digits as it needs, so a move that hides
// ten balls (a run of nine on the largest board) is kept whole; every text of n entries is
// digits(n) + 4n characters long, so the count's width is the length modulo 4.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JournalEntry {
    int index = 0;
    int colour = 0;
    bool operator==(const JournalEntry&) const = default;
};

class Journal {
public:
    std::string SSOLD = "#"; // `SS` of the move last taken back ("#": none yet)
    std::string SHOLD = "#"; // `SH` of the move last taken back
    std::string SS;          // the balls the move removed (text form below)
    std::string SH;          // the balls the move put on the board: its landing ball and any new ball
    double SC = 0;           // the points the move earned
    int IND = 0;             // the cell of the move's COLOR LIFE new ball
    int LInd = -1;           // the game's `vLInd` before the move
    double SSS = 10;         // the game's `vSSS` before the move

    // Appends the cell `AI` with colour `AC` to `SS` when `ASH` is true, else to `SH`.
    void Add(bool ASH, int AI, int AC);
    void AddScore(double ASC) { SC = ASC; }
    // Forgets the journalled move; the memory of the move last taken back stays.
    void Clear();
    // The cell of the last COLOR LIFE new ball when the move being made repeats the one last taken
    // back, else -1.
    int CheckInd() const { return SSOLD == SS ? IND : -1; }

    static std::vector<JournalEntry> entries(std::string_view text);
};

} // namespace engine
