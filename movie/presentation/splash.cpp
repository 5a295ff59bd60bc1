// SPDX-License-Identifier: GPL-3.0-or-later
// The opening splash `_spl`: over the panel background, the maker's name, PRESENTS and the title
// build up out of lettered balls; frame 148 asks the host for the saved names and scores, and the
// last two frames loop so that the picture holds until the main timeline removes the clip.
#include "movie/commands.hpp"
#include "movie/names.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"
#include "movie/presentation/screens.hpp"
#include "player/button.hpp"
#include "player/stage.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace presentation {

namespace {

constexpr int kGrowthFrames = 4;
constexpr int kHoldFrom = kSplashFrames - 1;
constexpr double kBallDiameter = 30;
// Above every letter ball.
constexpr int kSplashCatcherDepth = 1000;
// Under the title, between the letters and the panel: how to go on.
constexpr double kPromptX = 255, kPromptBaseline = 335, kPromptSize = 16, kPromptRoom = 300;
// The corner of the stage that the window buttons (shrink, enlarge, minimise, close) take.
constexpr double kWindowButtonsLeft = 412, kWindowButtonsBottom = 23;

struct Row {
    std::string_view text;
    double firstX;
    double spacing;
    std::array<double, kGrowthFrames> size; // of the ball on each frame of its growth
    std::array<double, kGrowthFrames> y;    // of its centre on each frame
    int colour;                             // 0: a new colour for every ball
};

// The texts are ours to choose; spaces leave a gap and take no time.
constexpr std::array<Row, 4> kRows{{
    {"TARVEL TEAM", 50, 30, {0.225, 0.45, 0.675, 0.9}, {80, 80, 80, 80}, Blue},
    {"PRESENTS", 140, 30, {0.2, 0.4, 0.6, 0.8}, {120, 120, 120, 120}, Red},
    {"TARVEL", 90, 50, {0.3, 0.7, 1.1, 1.5}, {170, 175, 180, 185}, 0},
    {"BALLS", 140, 50, {0.3, 0.7, 1.1, 1.5}, {260, 260, 260, 260}, 0},
}};
// The title's balls take these colours in turn, so that neighbours always differ.
constexpr std::array<int, 6> kTitleColours{Red, Yellow, Green, Magenta, Blue, Cyan};
// The face's capitals stand about this share of their size above the baseline.
constexpr double kCapitalHeight = 0.7;

struct LetterBall {
    std::string letter;
    double x;
    const Row* row;
    int colour;
    int firstFrame;
};

std::vector<LetterBall> letterBalls() {
    std::vector<LetterBall> balls;
    int titleBall = 0;
    for (const Row& row : kRows)
        for (std::size_t i = 0; i < row.text.size(); ++i) {
            if (row.text[i] == ' ') continue;
            const int colour =
                row.colour ? row.colour
                           : kTitleColours[static_cast<std::size_t>(titleBall++) % kTitleColours.size()];
            const int first = 1 + kLetterBallInterval * static_cast<int>(balls.size());
            balls.push_back({std::string(1, row.text[i]), row.firstX + row.spacing * static_cast<double>(i),
                             &row, colour, first});
        }
    return balls;
}

// Where a letter ball draws on a step of its growth, with its shadow.
player::Rect letterBallExtent(const LetterBall& ball, std::size_t step) {
    const double size = ball.row->size[step];
    const double radius = kBallDiameter / 2 * size;
    const double y = ball.row->y[step] - ball.row->y[0];
    const double reach = radius + 5 * size;
    return {-radius - 1, y - radius - 1, reach + radius + 2, reach + radius + 2};
}

void drawLetterBall(const player::Canvas& canvas, Looks& looks, const LetterBall& ball, int growthFrame) {
    const auto step = static_cast<std::size_t>(growthFrame - 1);
    const double size = ball.row->size[step];
    const double radius = kBallDiameter / 2 * size;
    const double y = ball.row->y[step] - ball.row->y[0];
    looks.picture(canvas,
                  "splash|" + ball.letter + '|' + std::to_string(ball.colour) + '|' +
                      std::to_string(std::lround(size * 100)) + '|' + std::to_string(std::lround(y)),
                  letterBallExtent(ball, step), [&](cairo_t* cr) {
                      paint::shadow(cr, 5 * size, y + 5 * size, radius);
                      paint::ball(cr, ballColours(ball.colour), 0, y, size);
                      const double letterSize = kBallDiameter * size;
                      looks.lettering().draw(cr, ball.letter, {.size = letterSize, .colour = kWhite}, 0,
                                             y + letterSize * kCapitalHeight / 2);
                  });
}

player::ClipPtr makeLetterBall(const LooksPtr& looks, const LetterBall& ball) {
    auto clip = std::make_shared<player::Clip>(kGrowthFrames);
    clip->setScript(kGrowthFrames, [](player::Clip& self) { self.stop(); });
    clip->setDraw([looks, ball](player::Canvas& canvas, const player::Clip& self) {
        drawLetterBall(canvas, *looks, ball, self.currentFrame());
    });
    // Each frame of the growth draws the ball lower and larger, with its shadow.
    player::Rect bounds;
    for (std::size_t step = 0; step < kGrowthFrames; ++step)
        bounds = bounds.united(letterBallExtent(ball, step));
    clip->setOwnBounds(bounds);
    return clip;
}

} // namespace

player::ClipPtr makeSplash(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(kSplashFrames);
    // Bottom layer: the panel background, so nothing of the game shows through from frame 1 on. The
    // panel leaves the tray's square to the tray, which the splash has not, so the face colour is laid
    // under it first.
    // It is a still clip of its own, so the splash's frames, which only bring letters, draw no more than
    // them.
    clip->place({.depth = 0, .name = "", .firstFrame = 1, .lastFrame = kSplashFrames, .make = [] {
                     const player::Rect stage{0, 0, player::Stage::kWidth, player::Stage::kHeight};
                     auto face = std::make_shared<player::Clip>();
                     face->setOwnBounds(stage);
                     face->setDraw([stage](player::Canvas& canvas, const player::Clip&) {
                         paint::setColour(canvas.cr(), kFace);
                         cairo_rectangle(canvas.cr(), stage.x, stage.y, stage.w, stage.h);
                         cairo_fill(canvas.cr());
                     });
                     return face;
                 }});
    clip->place({.depth = 1, .name = "", .firstFrame = 1, .lastFrame = kSplashFrames, .make = [looks] {
                     return makePanelBackground(looks);
                 }});
    int depth = 2;
    for (const LetterBall& ball : letterBalls())
        clip->place({.depth = depth++,
                     .name = "",
                     .firstFrame = ball.firstFrame,
                     .lastFrame = kSplashFrames,
                     .make = [looks, ball] { return makeLetterBall(looks, ball); },
                     .x = ball.x,
                     .y = ball.row->y[0]});
    // It says how to go on from the first frame: a key or a click lets it give way at once.
    clip->place({.depth = kSplashCatcherDepth - 1,
                 .name = "PROMPT",
                 .firstFrame = 1,
                 .lastFrame = kSplashFrames,
                 .make = [looks] {
                     auto prompt = std::make_shared<player::Clip>();
                     const Lettering how{.size = kPromptSize,
                                         .colour = kCaptionInk,
                                         .style = CaptionStyle::Engraved,
                                         .maxWidth = kPromptRoom};
                     const LetteringBox::Box box =
                         looks->lettering().bounds(N_("Press any key"), how, kPromptX, kPromptBaseline);
                     prompt->setOwnBounds({box.x, box.y, box.w, box.h});
                     prompt->setDraw([looks, how](player::Canvas& canvas, const player::Clip&) {
                         looks->text(canvas, N_("Press any key"), how, kPromptX, kPromptBaseline);
                     });
                     return prompt;
                 }});
    // A click anywhere else lets the splash give way, and reaches nothing beneath it.
    clip->place(
        {.depth = kSplashCatcherDepth, .name = "", .firstFrame = 1, .lastFrame = kSplashFrames, .make = [] {
             auto catcher = std::make_shared<player::Button>();
             // The window buttons in the top right corner stay within reach: the window can be closed,
             // moved aside or resized while the splash plays, as before.
             const player::Rect stage{0, 0, player::Stage::kWidth, player::Stage::kHeight};
             catcher->setHitArea(player::HitShape::custom(
                 [stage](player::Point p) {
                     const bool windowButtons = p.x >= kWindowButtonsLeft && p.y <= kWindowButtonsBottom;
                     return p.x >= 0 && p.y >= 0 && p.x < stage.w && p.y < stage.h && !windowButtons;
                 },
                 stage));
             catcher->useHandCursor = false;
             catcher->onRelease = [](player::Button& self) {
                 if (player::Clip* splash = self.parent()) splash->root().call(movie::names::SkipSplash);
             };
             return catcher;
         }});
    clip->addLabel(movie::names::SplashLoadLabel, kSplashCommandFrame);
    clip->setScript(kSplashCommandFrame, [](player::Clip& self) {
        self.fscommand(movie::commands::text(movie::commands::LoadSaved), "");
    });
    clip->setScript(kSplashFrames, [](player::Clip& self) { self.gotoAndPlay(kHoldFrom); });
    return clip;
}

} // namespace presentation
