// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen `_hlp`: pages the player turns with its arrows (and Left and Right), in one frame each:
// how a ball jumps and what a move scores (with pictures drawn once as a still picture, with the colour
// symbols on its balls when that option is on), the variants, levels and the end of a game, two players
// and what the panel's buttons do, and the keys with the display options' toggles. Every text of the
// screen stands in the table of pages below.
#include "movie/names.hpp"
#include "movie/presentation/ball_clip.hpp"
#include "movie/presentation/ball_marks.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/button.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

namespace {

constexpr double kWidth = 455, kHeight = 325;
constexpr Colour kHeading = 0xFFFF00;
// No text is drawn smaller than this (unless a language's words cannot fit otherwise), so that the
// smallest window (512 x 384) still shows every capital at least 9 pixels tall.
// Lines stand far enough apart for the accents above and the letters below them (Polish, Russian).
constexpr double kTextSize = 13.5, kHeadingSize = 15, kTitleSize = 17, kLineSpacing = 17;
// Lines stand at least this close, and never so close that one line's accents meet the letters above.
constexpr double kTightestSpacing = 15, kLineGap = 1;
// The title of the page between its two arrows, along the top; the page's number beside the right arrow.
constexpr double kTitleBaseline = 27, kArrowY = 21, kLeftArrowX = 28, kRightArrowX = 422, kArrowScale = 0.5;
constexpr double kTitleRoom = 300, kPageNumberX = 396;
constexpr double kLeft = 16, kTextWidth = kWidth - 2 * kLeft - 5;
// The options' toggles on the last page, in rows under their heading; the third row, left of CLOSE, is the
// daily deal's.
constexpr double kTogglesTop = 248, kTogglesLeft = kLeft, kToggleRowPitch = 22;
constexpr double kBoxSize = 14, kToggleWidth = 200, kToggleTextSize = kTextSize;
// Where a page's blocks must end: above the options on the last page, above the bottom edge elsewhere.
constexpr double kOptionsHeadingTop = kTogglesTop - 21, kPageBottom = kHeight - 20;

// The pictures are the board's cells and balls at half size.
constexpr double kPictureScale = 0.5;
constexpr double kPitch = kCellPitch * kPictureScale;
constexpr int kDark = Blue, kLight = Yellow;

enum class Cell { Empty, Light, Dark };

// A page: its title, then headed blocks of paragraphs; pictures go where the first page leaves room.
struct Block {
    const char* heading;
    std::vector<const char*> paragraphs;
};
struct Page {
    const char* title;
    double top;    // the first block's heading
    double bottom; // where the last block's lines must end
    std::vector<Block> blocks;
};

const std::vector<Page> kPages{
    {N_("HOW TO PLAY"),
     174,
     kPageBottom,
     {{"",
       {N_("Jump a ball over a row of balls of one other colour onto the empty cell right behind them: the "
           "balls jumped over leave the board. Each ball taken in a move scores three times the one before "
           "it. The game ends when no ball can move.")}}}},
    {N_("VARIANTS AND LEVELS"),
     46,
     kPageBottom,
     {{N_("REMOVER"), {N_("Every move starts again at 10 points.")}},
      {N_("COLOR LIFE"), {N_("if you remove only one ball, one more ball appears on the board")}},
      {N_("Checkers"),
       {N_("if you make several moves in a row with the same ball, the number of points grows with every "
           "move")}},
      {N_("BONUS"), {N_("IF you remove ALL balls but one, your score is doubled")}},
      {N_("LEVELS"), {N_("NOVICE is a board of 7 x 7 cells, EXPERT 9 x 9, MASTER 11 x 11.")}}}},
    {N_("TWO PLAYERS AND THE PANEL"),
     46,
     kPageBottom,
     {{N_("2 players"),
       {N_("Take turns, one move each; the marker beside a player's score shows whose turn it is. Two "
           "players have no BACK (undo).")}},
      {N_("THE PANEL"),
       {N_("BULB: shows a good move. LOUDSPEAKER: sound on or off."),
        N_("The round buttons at the top: window smaller, larger, hide, quit."),
        N_("RESTART: a new game. BACK: takes a move back."),
        N_("TOP 10: the best scores of all nine games; PUBLISH there sends a table's best to the web."),
        N_("GAMES: the maker's page of games.")}}}},
    {N_("KEYS AND OPTIONS"),
     46,
     kOptionsHeadingTop - 6,
     {{N_("KEYS"),
       {N_("ARROWS move the ring, ENTER or SPACE chooses a ball and jumps"),
        N_("ESC drops the ball or closes a screen, BACKSPACE or CTRL+Z goes BACK"),
        N_("F1 help, F2 restart, H hints a move, M shows the moves, C shows colour symbols"),
        N_("CTRL+N new game, CTRL+Q quit, S sound, T top ten, + and - window size"),
        N_("D the day's deal, F11 full screen, LEFT and RIGHT turn these pages")}}}},
};

const std::array<const char*, 4> kScoreRows{"=10", "=10+30", "=10+30+90", "=10+30+90+270..."};

double firstBaseline(double top, double size) {
    return top + size * 0.9;
}

// One line, drawn smaller when it is wider than `room`.
void text(cairo_t* cr, Looks& looks, std::string_view line, Colour colour, double size, double left,
          double baseline, double room, Anchor anchor = Anchor::Left) {
    looks.lettering().draw(cr, line, {.size = size, .colour = colour, .anchor = anchor, .maxWidth = room},
                           left, baseline);
}

// The size the page's paragraphs share and the distance of their lines: the full size and spacing, or,
// where a language's words take more lines, the lines closer together (down to kTightestSpacing) and only
// then as much smaller as that language needs for all of them to end above `bottom`.
struct ParagraphLook {
    double size, pitch;
};
// The closest that lines of the page's paragraphs may stand at `size`.
double tightestPitch(Looks& looks, const Page& page, double size) {
    double pitch = kTightestSpacing * size / kTextSize;
    for (const Block& block : page.blocks)
        for (const char* paragraph : block.paragraphs)
            pitch = std::max(pitch, looks.lettering().inkHeight(paragraph, size) + kLineGap);
    return pitch;
}

ParagraphLook paragraphLook(Looks& looks, const Page& page) {
    ParagraphLook look{kTextSize, kLineSpacing};
    for (;;) {
        double y = page.top;
        for (const Block& block : page.blocks) {
            if (*block.heading) y += kHeadingSize + 3;
            for (const char* paragraph : block.paragraphs)
                y += static_cast<double>(
                         looks.lettering()
                             .breakLines(looks.lettering().shown(paragraph), look.size, kTextWidth)
                             .size()) *
                     look.pitch;
            y += 5;
        }
        if (y <= page.bottom || look.size < kTextSize * 0.6) return look;
        const double tightest = tightestPitch(looks, page, look.size);
        if (look.pitch > tightest) {
            look.pitch = std::max(look.pitch - 0.5, tightest);
        } else {
            look.size *= 0.95;
            look.pitch =
                std::max(kLineSpacing * look.size / kTextSize, tightestPitch(looks, page, look.size));
        }
    }
}

// One cell of the pictures centred on (cx, cy): the socket and, for a ball, its shadow and ball.
void cell(cairo_t* cr, double cx, double cy, Cell what, bool symbols) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, kPictureScale, kPictureScale);
    drawSocket(cr, 0, 0);
    if (what != Cell::Empty) {
        const int colour = what == Cell::Dark ? kDark : kLight;
        paint::shadow(cr, 5, 5, 15);
        paint::ball(cr, ballColours(colour), 0, 0, 1);
        if (symbols) marks::symbol(cr, colour, 1);
    }
    cairo_restore(cr);
}

// A curved arrow from `from` to `to`, bulging `bulge` px to the left of its direction of travel.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge) {
    const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    const double nx = dy / length, ny = -dx / length; // left of the direction of travel
    const double cx = (x0 + x1) / 2 + nx * bulge * 2, cy = (y0 + y1) / 2 + ny * bulge * 2;
    paint::setColour(cr, kBlack);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    cairo_stroke(cr);
    // The head points along the curve's last stretch, from the control point to the end.
    const double hx = x1 - cx, hy = y1 - cy, h = std::hypot(hx, hy);
    const double ux = hx / h, uy = hy / h, head = 5;
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - ux * head - uy * head * 0.6, y1 - uy * head + ux * head * 0.6);
    cairo_line_to(cr, x1 - ux * head + uy * head * 0.6, y1 - uy * head - ux * head * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The four jumps: a dark ball over a light one onto the empty cell, right, left, down and up.
void jumpPictures(cairo_t* cr, bool symbols) {
    const double left = 22, rightRow = 72, leftRow = 121;
    cell(cr, left, rightRow, Cell::Dark, symbols);
    cell(cr, left + kPitch, rightRow, Cell::Light, symbols);
    cell(cr, left + 2 * kPitch, rightRow, Cell::Empty, symbols);
    arrow(cr, left, rightRow - 8, left + 2 * kPitch, rightRow - 8, 6);

    cell(cr, left, leftRow, Cell::Empty, symbols);
    cell(cr, left + kPitch, leftRow, Cell::Light, symbols);
    cell(cr, left + 2 * kPitch, leftRow, Cell::Dark, symbols);
    arrow(cr, left + 2 * kPitch, leftRow - 8, left, leftRow - 8, -6);

    const double top = 64, downColumn = 106, upColumn = 146;
    cell(cr, downColumn, top, Cell::Dark, symbols);
    cell(cr, downColumn, top + kPitch, Cell::Light, symbols);
    cell(cr, downColumn, top + 2 * kPitch, Cell::Empty, symbols);
    arrow(cr, downColumn + 8, top, downColumn + 8, top + 2 * kPitch, 6);

    cell(cr, upColumn, top, Cell::Empty, symbols);
    cell(cr, upColumn, top + kPitch, Cell::Light, symbols);
    cell(cr, upColumn, top + 2 * kPitch, Cell::Dark, symbols);
    arrow(cr, upColumn + 8, top + 2 * kPitch, upColumn + 8, top, -6);
}

// Rows of an empty cell, a run of one to four light balls and a dark ball, beside what each scores.
void scoringPictures(cairo_t* cr, bool symbols) {
    const double darkX = 302;
    const double rowY[] = {63, 87, 110, 133};
    for (int run = 1; run <= 4; ++run) {
        const double y = rowY[run - 1];
        cell(cr, darkX, y, Cell::Dark, symbols);
        for (int i = 1; i <= run; ++i)
            cell(cr, darkX - i * kPitch, y, Cell::Light, symbols);
        cell(cr, darkX - (run + 1) * kPitch, y, Cell::Empty, symbols);
    }
}

void drawPage(cairo_t* cr, Looks& looks, int page, bool symbols) {
    const Page& content = kPages[static_cast<std::size_t>(page - 1)];
    text(cr, looks, content.title, kHeading, kTitleSize, (kWidth - 5) / 2, kTitleBaseline, kTitleRoom,
         Anchor::Centre);
    text(cr, looks, std::to_string(page) + "/" + std::to_string(kPages.size()), kHeading, kTextSize,
         kPageNumberX, kTitleBaseline, 0, Anchor::Centre);
    if (page == 1) {
        jumpPictures(cr, symbols);
        scoringPictures(cr, symbols);
        text(cr, looks, N_("HOW A BALL MOVES"), kHeading, kHeadingSize, kLeft, 52, 160);
        text(cr, looks, N_("WHAT A MOVE SCORES"), kHeading, kHeadingSize, 186, 52, kWidth - 5 - 186 - 6);
        const double rowY[] = {63, 87, 110, 133};
        for (std::size_t row = 0; row < kScoreRows.size(); ++row)
            text(cr, looks, kScoreRows[row], kWhite, kTextSize, 318.6, rowY[row] + kTextSize * 0.36, 0);
    }
    if (page == static_cast<int>(kPages.size()))
        text(cr, looks, N_("OPTIONS"), kHeading, kHeadingSize, kLeft,
             firstBaseline(kOptionsHeadingTop, kHeadingSize), kTextWidth);
    const ParagraphLook paragraphs = paragraphLook(looks, content);
    const double size = paragraphs.size, spacing = paragraphs.pitch / size;
    double y = content.top;
    for (const Block& block : content.blocks) {
        if (*block.heading) {
            text(cr, looks, block.heading, kHeading, kHeadingSize, kLeft, firstBaseline(y, kHeadingSize),
                 kTextWidth);
            y += kHeadingSize + 3;
        }
        for (const char* paragraph : block.paragraphs)
            y += looks.lettering().drawParagraph(cr, paragraph,
                                                 {.size = size, .colour = kWhite, .anchor = Anchor::Left},
                                                 kLeft, firstBaseline(y, size), kTextWidth, kHeight, spacing);
        y += 5;
    }
}

// A small check box with its caption that switches a display option; it shows the option's state.
player::ClipPtr makeOptionToggle(const LooksPtr& looks, const char* option, const char* function,
                                 std::string caption) {
    auto toggle = std::make_shared<player::Clip>(1);
    const player::Rect bounds{0, 0, kToggleWidth, kBoxSize};
    toggle->setOwnBounds(bounds);
    toggle->setDraw([looks, option, caption, bounds](player::Canvas& canvas, const player::Clip& self) {
        const bool on = ball::optionOn(self, option);
        looks->picture(canvas, "toggle|" + caption + (on ? "|on" : "|off"), bounds, [&](cairo_t* cr) {
            screen::drawSlot(cr, 0.75, 0.75, kBoxSize - 1.5, kBoxSize - 1.5);
            if (on) {
                paint::setColour(cr, kHeading);
                cairo_set_line_width(cr, 2);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, 2.5, kBoxSize / 2);
                cairo_line_to(cr, kBoxSize * 0.42, kBoxSize - 2.5);
                cairo_line_to(cr, kBoxSize - 2.5, 2.5);
                cairo_stroke(cr);
            }
            looks->lettering().draw(cr, caption,
                                    {.size = kToggleTextSize,
                                     .colour = kWhite,
                                     .anchor = Anchor::Left,
                                     .maxWidth = kToggleWidth - kBoxSize - 7},
                                    kBoxSize + 6, kBoxSize - 2);
        });
    });
    toggle->place({.depth = 1, .name = "", .firstFrame = 1, .lastFrame = 1, .make = [function, bounds] {
                       auto button = std::make_shared<player::Button>();
                       button->setHitArea(player::HitShape::rect(bounds.x, bounds.y, bounds.w, bounds.h));
                       button->onRelease = callMain(function);
                       return button;
                   }});
    return toggle;
}

} // namespace

player::ClipPtr makeHelpScreen(const LooksPtr& looks) {
    const int pages = static_cast<int>(kPages.size());
    auto clip = screen::makeScreenClip(looks, "screen|help", pages, kWidth, kHeight, nullptr);
    for (int page = 2; page <= pages; ++page)
        clip->setScript(page, [](player::Clip& self) { self.stop(); });
    const player::Rect bounds{0, 0, kWidth, kHeight};
    clip->setDraw([looks, bounds](player::Canvas& canvas, const player::Clip& self) {
        const int page = self.currentFrame();
        const bool symbols = page == 1 && ball::optionOn(self, movie::names::SymbolsOption);
        looks->picture(canvas, pictureName(symbols ? "screen|help|symbols" : "screen|help", {page}), bounds,
                       [&](cairo_t* cr) {
                           screen::drawPanel(cr, kWidth, kHeight);
                           drawPage(cr, *looks, page, symbols);
                       });
    });
    screen::placePillRow(*clip, looks, 1, {{screen::blueButton(N_("close")), movie::names::HelpClose}},
                         screen::RowAlign::Right, 442, 283, 0, 1, pages);
    struct Arrow {
        double x;
        const char* function;
        const char* tooltip;
    };
    const Arrow arrows[] = {{kLeftArrowX, movie::names::HelpPrev, N_("Page before (Left)")},
                            {kRightArrowX, movie::names::HelpNext, N_("Page after (Right)")}};
    int depth = 2;
    for (const Arrow& arrow : arrows) {
        const RoundLook look{.tint = kPlayersTint,
                             .icon = arrow.x < kWidth / 2 ? paint::Icon::ArrowLeft : paint::Icon::ArrowRight,
                             .tooltip = arrow.tooltip};
        screen::placeRoundButton(*clip, looks, depth++, look, arrow.function, arrow.x, kArrowY, kArrowScale,
                                 1, pages);
    }
    struct Toggle {
        const char* option;
        const char* function;
        const char* caption;
    };
    const Toggle toggles[] = {
        {movie::names::ShowMovesOption, movie::names::ToggleMoves, N_("SHOW MOVES (M)")},
        {movie::names::SymbolsOption, movie::names::ToggleSymbols, N_("COLOUR SYMBOLS (C)")},
        {movie::names::DailyOption, movie::names::HelpDaily, N_("DAILY DEAL (D)")}};
    int row = 0;
    for (const Toggle& toggle : toggles)
        clip->place({.depth = depth++,
                     .name = "",
                     .firstFrame = pages,
                     .lastFrame = pages,
                     .make =
                         [looks, toggle] {
                             return makeOptionToggle(looks, toggle.option, toggle.function, toggle.caption);
                         },
                     .x = kTogglesLeft,
                     .y = kTogglesTop + kToggleRowPitch * row++});
    return clip;
}

} // namespace presentation
