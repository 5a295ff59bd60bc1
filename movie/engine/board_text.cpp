// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/board_text.hpp"

#include "rules/board_text.hpp"

#include <vector>

namespace engine {

namespace {

// Only space, tab, CR and LF are stripped, so the CR of a Windows line ending goes as well.
std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string boardText(const Game& game) {
    return rules::boardText(positionOf(game));
}

// Every colour is gathered and checked before any cell is touched; this is what leaves the board
// unchanged when the text is refused.
bool setBoardText(Game& game, std::string_view text) {
    std::vector<int> colours;
    text = trim(text);
    int rows = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // The last line needs no newline. A blank line inside the text has length 0 and fails the
        // width check.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (static_cast<int>(line.size()) != game.cW) return false;
        for (char ch : line) {
            if (ch == '.')
                colours.push_back(0);
            else if (ch >= '1' && ch <= '6')
                colours.push_back(ch - '0');
            else
                return false;
        }
        ++rows;
    }
    // Both the row count and the size of FF are checked before colours is indexed by cell number.
    if (rows != game.cH || static_cast<int>(game.FF.size()) != game.cellCount()) return false;
    // colours holds the characters in reading order, top row first and left to right, and is laid
    // onto FF in that order.
    for (int i = 0; i < game.cellCount(); ++i) {
        if (colours[i] == 0)
            game.FF[i].BlankSet();
        else
            game.FF[i].COLSet(colours[i]);
    }
    // A board put from outside is no deal: its game cannot be replayed from a seed.
    game.recorded = false;
    return true;
}

} // namespace engine
