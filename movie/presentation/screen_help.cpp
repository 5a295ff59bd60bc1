// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen `_hlp`: how a ball jumps, how a move scores, the three variants' special rules,
// drawn once as a still picture (with the colour symbols on its balls when that option is on), the
// keys, the two display options' toggles and its close button.
#include "movie/names.hpp"
#include "movie/presentation/ball_clip.hpp"
#include "movie/presentation/ball_marks.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/button.hpp"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace presentation {

namespace {

constexpr double kWidth = 455, kHeight = 325;
constexpr Colour kHeading = 0xFFFF00;
constexpr double kHeadingSize = 13, kScoreSize = 13, kRuleSize = 10, kLineSize = 11, kLineSpacing = 11.75;
// The texts are placed by the top left corner of their box; the first baseline lies a gutter and the
// face's ascent below it.
constexpr double kGutter = 2, kAscent = 0.8;
// The keys and the options' toggles under the rules.
constexpr double kKeysTop = 222, kTogglesTop = 290, kTogglesLeft = 12.3;
constexpr double kBoxSize = 12, kToggleWidth = 165;
// A paragraph's lines stand further apart than the keys' lines: accents above and letters below the line
// (Polish, Russian) need the room.
constexpr double kParagraphSpacing = 1.2;
// The width of a line across the screen, inside its edges.
constexpr double kRulesWidth = kWidth - 24;

// The pictures are the board's cells and balls at half size.
constexpr double kPictureScale = 0.5;
constexpr double kPitch = kCellPitch * kPictureScale;
constexpr int kDark = Blue, kLight = Yellow;

enum class Cell { Empty, Light, Dark };

// One line within `room` pixels of width from `left`.
void plain(cairo_t* cr, Looks& looks, std::string_view text, Colour colour, double size, double left,
           double top, double room = 0) {
    looks.lettering().draw(cr, text,
                           {.size = size, .colour = colour, .anchor = Anchor::Left, .maxWidth = room}, left,
                           top + kGutter + kAscent * size);
}

// A paragraph of a rule, broken into lines of the column's width; the lines take at most `height`.
void paragraph(cairo_t* cr, Looks& looks, std::string_view text, double left, double top, double width,
               double height) {
    looks.lettering().drawParagraph(cr, text, {.size = kLineSize, .colour = kWhite, .anchor = Anchor::Left},
                                    left, top + kGutter + kAscent * kLineSize, width, height,
                                    kParagraphSpacing);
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

void drawFrame(cairo_t* cr, Looks& looks, bool symbols) {
    jumpPictures(cr, symbols);
    scoringPictures(cr, symbols);

    plain(cr, looks, N_("MOVing rules"), kHeading, kHeadingSize, 11.7, 35.4, 165);
    plain(cr, looks, N_("CALC SCORE"), kHeading, kHeadingSize, 182.2, 35.4, 260);
    plain(cr, looks, "=10", kWhite, kScoreSize, 319.6, 54.4);
    plain(cr, looks, "=10+30", kWhite, kScoreSize, 319.6, 78.3);
    plain(cr, looks, "=10+30+90", kWhite, kScoreSize, 318.6, 101.3);
    plain(cr, looks, "=10+30+90+270...", kWhite, kScoreSize, 318.6, 124.3);
    plain(cr, looks, N_("You may jump over one or more balls of same color, with a ball of another color"),
          kWhite, kRuleSize, 12.3, 146.2, kRulesWidth);

    // Three columns of rules, each reflowed to its width, above the keys.
    constexpr double kColumns[] = {11.6, 141.9, 311.7, kWidth - 8};
    constexpr double kRulesHeight = kKeysTop - 176;
    plain(cr, looks, N_("COLOR LIFE"), kHeading, kHeadingSize, 9.9, 160.3, kColumns[1] - kColumns[0] - 6);
    paragraph(cr, looks, N_("if you remove only one ball, one more ball appears on the board"), kColumns[0],
              174.6, kColumns[1] - kColumns[0] - 6, kRulesHeight);
    plain(cr, looks, N_("Checkers"), kHeading, kHeadingSize, 142.2, 160.3, kColumns[2] - kColumns[1] - 6);
    paragraph(
        cr, looks,
        N_("if you make several moves in a row with the same ball, the number of points grows with every "
           "move"),
        kColumns[1], 174.6, kColumns[2] - kColumns[1] - 6, kRulesHeight);
    plain(cr, looks, N_("BONUS"), kHeading, kHeadingSize, 312.2, 160.3, kColumns[3] - kColumns[2]);
    paragraph(cr, looks, N_("IF you remove ALL balls but one, your score is doubled"), kColumns[2], 173.6,
              kColumns[3] - kColumns[2], kRulesHeight);

    // Below the rules, where the screen had room: the keys, then the options' toggles (their own clips).
    plain(cr, looks, N_("KEYS"), kHeading, kHeadingSize, 9.9, kKeysTop, 200);
    double baseline = kKeysTop + 14 + kGutter + kAscent * kRuleSize;
    for (std::string_view text :
         {N_("ARROWS move the ring, ENTER or SPACE chooses a ball and jumps"),
          N_("ESC drops the ball or closes a screen, BACKSPACE or CTRL+Z goes BACK"),
          N_("F1 help, F2 restart, H hints a move, M shows the moves, C shows colour symbols")}) {
        looks.lettering().draw(
            cr, text, {.size = kRuleSize, .colour = kWhite, .anchor = Anchor::Left, .maxWidth = kRulesWidth},
            12.3, baseline);
        baseline += kLineSpacing;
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
                                    {.size = kLineSize,
                                     .colour = kWhite,
                                     .anchor = Anchor::Left,
                                     .maxWidth = kToggleWidth - kBoxSize - 7},
                                    kBoxSize + 5, kBoxSize - 1.5);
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
    auto clip = screen::makeScreenClip(looks, "screen|help", 1, kWidth, kHeight, nullptr);
    const player::Rect bounds{0, 0, kWidth, kHeight};
    clip->setDraw([looks, bounds](player::Canvas& canvas, const player::Clip& self) {
        const bool symbols = ball::optionOn(self, movie::names::SymbolsOption);
        looks->picture(canvas, symbols ? "screen|help|symbols" : "screen|help", bounds, [&](cairo_t* cr) {
            screen::drawPanel(cr, kWidth, kHeight);
            drawFrame(cr, *looks, symbols);
        });
    });
    screen::placePill(*clip, looks, 1, screen::blueButton(N_("close")), movie::names::HelpClose, 382, 283);
    struct Toggle {
        const char* option;
        const char* function;
        const char* caption;
        double x;
    };
    const Toggle toggles[] = {
        {movie::names::ShowMovesOption, movie::names::ToggleMoves, N_("SHOW MOVES (M)"), kTogglesLeft},
        {movie::names::SymbolsOption, movie::names::ToggleSymbols, N_("COLOUR SYMBOLS (C)"),
         kTogglesLeft + kToggleWidth + 10}};
    int depth = 2;
    for (const Toggle& toggle : toggles)
        clip->place({.depth = depth++,
                     .name = "",
                     .firstFrame = 1,
                     .lastFrame = 1,
                     .make =
                         [looks, toggle] {
                             return makeOptionToggle(looks, toggle.option, toggle.function, toggle.caption);
                         },
                     .x = toggle.x,
                     .y = kTogglesTop});
    return clip;
}

} // namespace presentation
