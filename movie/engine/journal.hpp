// SPDX-License-Identifier: GPL-3.0-or-later
// The undo journal (the movie's `_BACK`): the last move as text, the balls it removed (`SS`, here
// `taken`) and put (`SH`, here `put`), its points and the chain state before it, and the memory of the move
// last taken back. Taking the move back changes the board and is the engine's `BackStep`.
//
// Text form of `taken` and `put`: the number of entries in decimal, then per entry the cell index as
// three digits and the colour as one. The count has as many digits as it needs, so a move that hides
// ten balls (a run of nine on the largest board) is kept whole; every text of n entries is
// digits(n) + 4n characters long, so the count's width is the length modulo 4.
#pragma once

#include "rules/position.hpp"
#include "rules/score.hpp"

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
    std::string undoneTaken = "#"; // `taken` of the move last taken back ("#": none yet)
    std::string undonePut = "#";   // `put` of the move last taken back
    std::string taken;             // the balls the move removed (text form above)
    std::string put;               // the balls the move put on the board: its landing ball and any new ball
    rules::Score points = 0;       // the points the move earned
    int newBallCell = 0;           // the cell of the move's COLOR LIFE new ball
    int lastLanding = -1;          // the board's last landing cell before the move
    rules::Score chain = rules::kFirstValue; // the board's chain value before the move

    // Appends the cell `AI` with colour `AC` to `taken` when `ASH` is true, else to `put`.
    void Add(bool ASH, int AI, int AC);
    void AddScore(const rules::Score& ASC) { points = ASC; }
    // Forgets the journalled move; the memory of the move last taken back stays.
    void Clear();
    // The cell of the last COLOR LIFE new ball when the move being made repeats the one last taken
    // back, else -1.
    int CheckInd() const { return undoneTaken == taken ? newBallCell : -1; }

    static std::vector<JournalEntry> entries(std::string_view text);
};

} // namespace engine
