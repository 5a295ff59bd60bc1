// SPDX-License-Identifier: GPL-3.0-or-later
// The game-over screen `_go`: frame 1 for one player (score, bonus, total), frames 2 to 4 for two
// players (both scores and the verdict). The game flow fills the counters and picks the frame.
#include "movie/names.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"

#include <array>

namespace presentation {

namespace {

constexpr double kWidth = 255, kHeight = 205;
constexpr double kCentreX = (kWidth - 5) / 2;
constexpr double kHeadingSize = 26, kHeadingBaseline = 36;
constexpr double kRowSize = 19, kLabelX = 20;
// The counters' digits stand 10 px below a counter's origin and their baseline 6.5 px below that.
constexpr double kCounterX = 130;
constexpr std::array<double, 3> kCounterY{55, 85, 125};
constexpr double kDigitBaselineBelowCounter = 16.5;
// The labels end where the counters start.
constexpr double kLabelRoom = kCounterX - kLabelX - 8;
constexpr int kOnePlayerFrame = movie::names::GameOverOnePlayerFrame,
              kLastFrame = movie::names::GameOverDrawFrame;

const std::array<const char*, 3> kVerdicts{N_("PLAYER 1 WINS!"), N_("PLAYER 2 WINS!"), N_("DRAW")};

double rowBaseline(int row) {
    return kCounterY[static_cast<std::size_t>(row)] + kDigitBaselineBelowCounter;
}

// The engraved rule under the second row.
void rule(cairo_t* cr) {
    cairo_set_line_width(cr, 1);
    paint::setColour(cr, kCaptionLight);
    cairo_move_to(cr, 20, 115.5);
    cairo_line_to(cr, 230, 115.5);
    cairo_stroke(cr);
    paint::setColour(cr, kCaptionDark);
    cairo_move_to(cr, 21, 116.5);
    cairo_line_to(cr, 231, 116.5);
    cairo_stroke(cr);
}

void drawFrame(cairo_t* cr, Looks& looks, int frame) {
    LetteringBox& text = looks.lettering();
    text.draw(cr, N_("GAME OVER"), fitted(screen::embossed(kHeadingSize), kWidth - 20), kCentreX,
              kHeadingBaseline);
    const Lettering label = fitted(screen::embossed(kRowSize, Anchor::Left), kLabelRoom);
    const bool onePlayer = frame == kOnePlayerFrame;
    text.draw(cr, onePlayer ? N_("SCORE") : N_("PLAYER 1"), label, kLabelX, rowBaseline(0));
    text.draw(cr, onePlayer ? N_("BONUS") : N_("PLAYER 2"), label, kLabelX, rowBaseline(1));
    rule(cr);
    if (onePlayer)
        text.draw(cr, N_("TOTAL"), label, kLabelX, rowBaseline(2));
    else
        text.draw(cr, kVerdicts[static_cast<std::size_t>(frame - 2)],
                  fitted(screen::embossed(kRowSize), kWidth - 30), kCentreX, rowBaseline(2));
}

player::Placement counter(const LooksPtr& looks, const char* name, int row, int lastFrame) {
    return {.depth = 10 + row,
            .name = name,
            .firstFrame = 1,
            .lastFrame = lastFrame,
            .make = [looks] { return makeCounter(looks); },
            .x = kCounterX,
            .y = kCounterY[static_cast<std::size_t>(row)]};
}

} // namespace

player::ClipPtr makeGameOverScreen(const LooksPtr& looks) {
    auto clip = screen::makeScreenClip(looks, "screen|go", kLastFrame, kWidth, kHeight, drawFrame);
    clip->place(counter(looks, movie::names::ScoreCounterName, 0, kLastFrame));
    clip->place(counter(looks, movie::names::BonusCounterName, 1, kLastFrame));
    clip->place(counter(looks, movie::names::TotalCounterName, 2, kOnePlayerFrame));
    // Each frame stops, so that the flow's choice of verdict stays on show.
    for (int frame = movie::names::GameOverFirstWinsFrame; frame <= kLastFrame; ++frame)
        clip->setScript(frame, [](player::Clip& self) { self.stop(); });
    // Centred under the counters.
    screen::placePillRow(*clip, looks, 20, {{screen::blueButton(N_("close")), movie::names::GameOverClose}},
                         screen::RowAlign::Centre, 125, 160, 0, kOnePlayerFrame, kOnePlayerFrame);
    screen::placePillRow(
        *clip, looks, 21, {{screen::blueButton(N_("close")), movie::names::GameOverCloseTwoPlayers}},
        screen::RowAlign::Centre, 125, 160, 0, movie::names::GameOverFirstWinsFrame, kLastFrame);
    return clip;
}

} // namespace presentation
