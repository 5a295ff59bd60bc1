// Which balls can move, selecting one, and making the jump with its points in each variant.
#include "movie/engine/engine.hpp"

#include "movie/engine/score_display.hpp"

namespace engine {

namespace {

struct Direction {
    int dr;
    int dc;
};

// Up, down, left, right: the order in which directions are tried.
constexpr Direction kDirections[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

int Engine::landingIndex(int row, int column, int dr, int dc) const {
    // A neighbour and a cell behind it must exist.
    const int behindRow = row + 2 * dr;
    const int behindColumn = column + 2 * dc;
    if (behindRow < 0 || behindRow >= game_.cH || behindColumn < 0 || behindColumn >= game_.cW) return -1;
    const int mover = game_.FF[game_.index(row, column)].COL;
    int r = row + dr;
    int c = column + dc;
    const int run = game_.FF[game_.index(r, c)].COL;
    if (run == 0 || run == mover) return -1;
    while (true) {
        const int colour = game_.FF[game_.index(r, c)].COL;
        if (colour == 0) return game_.index(r, c);
        if (colour != run) return -1;
        r += dr;
        c += dc;
        if (r < 0 || r >= game_.cH || c < 0 || c >= game_.cW) return -1;
    }
}

bool Engine::canMove(int row, int column) const {
    if (game_.FF[game_.index(row, column)].COL == 0) return false;
    for (const Direction& d : kDirections)
        if (landingIndex(row, column, d.dr, d.dc) >= 0) return true;
    return false;
}

void Engine::LightSet() {
    for (Cell& cell : game_.FF) {
        if (cell.L) cell.LSet(false);
        if (cell.BB) cell.BBSet(false);
    }
    bool bnext = false;
    for (int r = 0; r < game_.cH; ++r) {
        for (int c = 0; c < game_.cW; ++c) {
            Cell& cell = game_.FF[game_.index(r, c)];
            if (cell.COL == 0) continue;
            const bool movable = canMove(r, c);
            if (movable) bnext = true;
            if (cell.L != movable) cell.LSet(movable);
        }
    }
    game_.vSplR = -1;
    game_.vSplC = -1;
    if (bnext)
        game_.vCM = cmStepSelect;
    else
        endGame();
}

void Engine::SplashSet(std::string_view AN) {
    // Requests that come while a change still settles would find the marks of before it.
    if (game_.vCM != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.cH, game_.cW);
    if (!at) return;
    const int row = at->row;
    const int column = at->column;
    Cell& selected = game_.FF[game_.index(row, column)];
    if (!selected.L) return;
    for (Cell& cell : game_.FF) {
        if (cell.SP) cell.SPSet(false);
        if (cell.BB) cell.BBSet(false);
    }
    selected.SPSet(true);
    game_.vSplR = row;
    game_.vSplC = column;
    const int colour = selected.COL;
    if (row >= 2) CB(row - 1, column, -1, 0, colour);
    if (row <= game_.cH - 3) CB(row + 1, column, 1, 0, colour);
    if (column >= 2) CB(row, column - 1, 0, -1, colour);
    if (column <= game_.cW - 3) CB(row, column + 1, 0, 1, colour);
}

bool Engine::CB(int AR, int AC, int ADR, int ADC, int ACOL) {
    const int run = game_.FF[game_.index(AR, AC)].COL;
    if (run == 0 || run == ACOL) return false;
    int r = AR;
    int c = AC;
    while (true) {
        Cell& cell = game_.FF[game_.index(r, c)];
        if (cell.COL == 0) {
            cell.BBSet(true);
            return true;
        }
        if (cell.COL != run) return false;
        r += ADR;
        c += ADC;
        if (r < 0 || r >= game_.cH || c < 0 || c >= game_.cW) return false;
    }
}

void Engine::Step(std::string_view AN) {
    if (game_.vCM != cmStepSelect) return;
    const auto at = parseCellName(AN, game_.cH, game_.cW);
    if (!at) return;
    const int t = game_.index(at->row, at->column);
    // Only a landing target of the selected ball can be stepped on; the hot-spots offer no other,
    // and any other empty cell would make a span that is no jump.
    if (!game_.FF[t].BB || game_.vSplR < 0 || game_.vSplC < 0) return;
    const int selectedIndex = game_.index(game_.vSplR, game_.vSplC);
    const int colour = game_.FF[selectedIndex].COL;
    if (game_.FF[t].COL > 0) return;
    if (game_.vSound && moveSound_) moveSound_->start();

    const int top = std::min(at->row, game_.vSplR);
    const int bottom = std::max(at->row, game_.vSplR);
    const int left = std::min(at->column, game_.vSplC);
    const int right = std::max(at->column, game_.vSplC);

    Journal& journal = game_.BACK;
    journal.Clear();
    // The chain state is journalled before a move of another ball resets it, so that taking that move
    // back lets the interrupted chain go on at its value.
    journal.LInd = game_.vLInd;
    journal.SSS = game_.vSSS;
    if (!(game_.vGType == kCheckers && game_.vLInd == selectedIndex)) game_.vSSS = 10;
    game_.vLInd = t;

    game_.LL.clear();
    game_.LC.clear();
    double points = 0;
    const bool firstPlayer = game_.vPlayerS == 1;
    double& score = firstPlayer ? game_.vScore1 : game_.vScore2;
    player::Clip* counter = stageClip(firstPlayer ? "SC1.SC" : "SC2.SC");
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const int i = game_.index(r, c);
            Cell& cell = game_.FF[i];
            if (cell.COL > 0 && !cell.SP) {
                score += game_.vSSS;
                ShowScore(counter, score);
                points += game_.vSSS;
                game_.vSSS *= 3;
            }
            if (cell.COL > 0) {
                game_.LL.push_back(i);
                game_.LC.push_back(-cell.COL);
                cell.COL = 0;
            }
        }
    }
    game_.LL.push_back(t);
    game_.LC.push_back(colour);
    game_.FF[t].COL = colour;

    game_.vAnim = 10;
    const std::size_t touched = game_.LL.size();
    for (std::size_t k = 0; k < touched; ++k) {
        const int i = game_.LL[k];
        const int c = game_.LC[k];
        if (c < 0) {
            game_.FF[i].Hide(-c);
            journal.Add(true, i, -c);
        } else {
            game_.FF[i].Show(c);
            journal.Add(false, i, c);
        }
    }
    journal.AddScore(points);

    if (game_.vGType == kColorLife && game_.vSSS == 30) {
        for (int i = 0; i < game_.cellCount(); ++i)
            if (game_.FF[i].COL == 0) game_.LL.push_back(i);
        const int empties = static_cast<int>(game_.LL.size() - touched);
        // The remembered cell of a repeated move is used only while it is still empty: an earlier
        // new ball may stand there already.
        int cell = journal.CheckInd();
        if (cell < 0 || cell >= game_.cellCount() || game_.FF[cell].COL != 0)
            cell = game_.LL[touched + random_.below(empties)];
        journal.IND = cell;
        const int newColour = game_.COL.Get();
        game_.FF[cell].Show(newColour);
        journal.Add(false, cell, newColour);
    }

    if (player::Clip* panel2 = stageClip("SC2")) panel2->setVisible(!journal.SS.empty());
    if (game_.vPlayer > 1) passTurn();
    game_.vCM = cmLightSet;
}

} // namespace engine
