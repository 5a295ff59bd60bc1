// SPDX-License-Identifier: GPL-3.0-or-later
// The question box `_ask`: asked before a game in progress is thrown away for a new one. OK (and Enter)
// starts the new game; CANCEL (and Escape) keeps the game as it was.
#include "movie/names.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"

namespace presentation {

namespace {

constexpr double kWidth = 305, kHeight = 125;
constexpr double kHeadingSize = 21, kHeadingBaseline = 30, kLineSize = 14, kLineBaseline = 58;
constexpr const char* kHeading = N_("START A NEW GAME?");
constexpr const char* kLine = N_("The game on the board will be lost.");

void drawFrame(cairo_t* cr, Looks& looks, int) {
    const double centre = (kWidth - 5) / 2;
    looks.lettering().draw(cr, kHeading, fitted(screen::embossed(kHeadingSize), kWidth - 25), centre,
                           kHeadingBaseline);
    looks.lettering().draw(cr, kLine, {.size = kLineSize, .colour = kWhite, .maxWidth = kWidth - 25}, centre,
                           kLineBaseline);
}

} // namespace

player::ClipPtr makeAskScreen(const LooksPtr& looks) {
    auto clip = screen::makeScreenClip(looks, "screen|ask", 1, kWidth, kHeight, drawFrame);
    // OK and CANCEL centred under the question, 10 apart.
    screen::placePillRow(*clip, looks, 1,
                         {{screen::blueButton(N_("OK")), movie::names::AskYes},
                          {screen::redButton(N_("CANCEL")), movie::names::AskNo}},
                         screen::RowAlign::Centre, 150, 80, 10);
    return clip;
}

} // namespace presentation
