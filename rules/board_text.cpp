// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/board_text.hpp"

namespace rules {

namespace {

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Empty cells become '.', the others their colour digit; every row, the last included, ends with a
// newline.
std::string boardText(const Position& p) {
    std::string out;
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.columns; ++c) {
            const int colour = p.colour[p.index(r, c)];
            out += colour == 0 ? '.' : static_cast<char>('0' + colour);
        }
        out += '\n';
    }
    return out;
}

std::optional<Position> parseBoard(std::string_view text, int variant) {
    Position p;
    p.variant = variant;
    // Trimming first keeps a trailing newline from adding an empty last row.
    text = trim(text);
    int cells = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // A last line with no newline leaves nothing, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The first line sets the width that every later line must match, so a blank line inside
        // the board is refused.
        if (p.rows == 0) p.columns = static_cast<int>(line.size());
        // Rows are counted before this one is added, so more than kMaxSide rows are refused.
        if (static_cast<int>(line.size()) != p.columns || p.columns > kMaxSide || p.rows >= kMaxSide)
            return std::nullopt;
        for (char ch : line) {
            if (ch == '.')
                p.colour[cells++] = 0;
            else if (ch >= '1' && ch < '1' + kColours)
                p.colour[cells++] = static_cast<std::uint8_t>(ch - '0');
            else
                return std::nullopt;
        }
        ++p.rows;
    }
    // The board must be square with a side of at least 3.
    if (p.rows != p.columns || p.rows < 3) return std::nullopt;
    return p;
}

} // namespace rules
