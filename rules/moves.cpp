// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/moves.hpp"

namespace rules {

namespace {

// The landing cell of the run that begins at the neighbour (row, column) and goes on by (dr, dc), for a
// ball of colour `mover`.
int runLanding(const Position& p, int row, int column, int dr, int dc, int mover) {
    // The run takes its colour from the neighbour; an empty neighbour or one of the mover's colour
    // gives no move.
    const int run = p.colour[p.index(row, column)];
    if (run == 0 || run == mover) return -1;
    // The first pass reads the neighbour again. The walk continues over the run's colour, and the
    // first empty cell is the landing; a third colour, or the edge before any empty cell, gives no
    // move.
    while (true) {
        const int colour = p.colour[p.index(row, column)];
        if (colour == 0) return p.index(row, column);
        if (colour != run) return -1;
        row += dr;
        column += dc;
        if (!p.inside(row, column)) return -1;
    }
}

} // namespace

int landing(const Position& p, int from, int direction) {
    const Direction d = kDirections[direction];
    const int row = p.rowOf(from);
    const int column = p.columnOf(from);
    // Needs both the neighbour and the cell behind it on the board; a ball in column 0 jumping
    // left stops here, before any colour is read.
    if (!p.inside(row + 2 * d.dr, column + 2 * d.dc)) return -1;
    return runLanding(p, row + d.dr, column + d.dc, d.dr, d.dc, p.colour[from]);
}

bool canMove(const Position& p, int from) {
    if (p.colour[from] == 0) return false;
    for (int d = 0; d < 4; ++d)
        if (landing(p, from, d) >= 0) return true;
    return false;
}

bool anyMove(const Position& p) {
    for (int i = 0; i < p.cells(); ++i)
        if (canMove(p, i)) return true;
    return false;
}

// The list is cleared first; each cell gives at most four moves, which the array's 4 * kMaxCells
// holds.
void legalMoves(const Position& p, MoveList& out) {
    out.size = 0;
    for (int i = 0; i < p.cells(); ++i) {
        if (p.colour[i] == 0) continue;
        for (int d = 0; d < 4; ++d) {
            const int to = landing(p, i, d);
            if (to >= 0)
                out.moves[out.size++] = Move{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(to)};
        }
    }
}

bool isLegal(const Position& p, Move m) {
    if (m.from >= p.cells() || p.colour[m.from] == 0) return false;
    // A landing cell lies in one direction from the ball: only that one can reach it.
    const bool alongRow = p.rowOf(m.to) == p.rowOf(m.from);
    const bool alongColumn = p.columnOf(m.to) == p.columnOf(m.from);
    if (alongRow == alongColumn) return false; // not in line, or the ball's own cell
    // Same column and a lower index means up (0), a higher one down (1); same row means left (2)
    // or right (3), as in kDirections.
    const int direction = alongColumn ? (m.to < m.from ? 0 : 1) : (m.to < m.from ? 2 : 3);
    return landing(p, m.from, direction) == m.to;
}

Score startValue(const Position& p, int from) {
    // Only in CHECKERS, and only for the ball that landed last, does the chain's value carry on;
    // any other move starts again at kFirstValue.
    return p.variant == kCheckers && p.lastLanding == from ? p.chain : Score(kFirstValue);
}

// Each ball earns the current value, which then triples: runPoints(2, 3) = 2 + 6 + 18 = 26.
Score runPoints(Score value, int taken) {
    Score points = 0;
    for (int k = 0; k < taken; ++k) {
        points += value;
        value *= 3;
    }
    return points;
}

// Expects a legal move. The walk always runs from the lower index to the higher, whatever the
// direction of the jump, so touched lists the cells top or left first.
Outcome play(Position& p, Move m) {
    Outcome out;
    const int mover = p.colour[m.from];
    Score value = startValue(p, m.from);
    // A move in one row steps by 1, a move in one column by a whole row; the sign follows the
    // jump.
    const int step = m.to > m.from ? (p.rowOf(m.to) == p.rowOf(m.from) ? 1 : p.columns)
                                   : (p.rowOf(m.to) == p.rowOf(m.from) ? -1 : -p.columns);
    const int first = step > 0 ? m.from : m.to;
    const int last = step > 0 ? m.to : m.from;
    const int stride = step > 0 ? step : -step;
    for (int i = first; i <= last; i += stride) {
        // The landing cell lies on the span but is still empty, so it is passed over here and
        // added after the loop.
        if (p.colour[i] == 0) continue;
        // The mover is touched and removed but earns nothing.
        if (i != m.from) {
            out.points += value;
            value *= 3;
            ++out.taken;
        }
        out.touched[out.touchedCount++] = static_cast<std::uint8_t>(i);
        p.colour[i] = 0;
    }
    out.touched[out.touchedCount++] = m.to;
    p.colour[m.to] = static_cast<std::uint8_t>(mover);
    // The value left after the last ball taken is kept as the chain: taking two at v earns v + 3v
    // and leaves 9v.
    p.chain = value;
    p.lastLanding = m.to;
    // Only a COLOR LIFE move that takes exactly one ball asks for a new ball.
    out.newBall = p.variant == kColorLife && out.taken == 1;
    return out;
}

} // namespace rules
