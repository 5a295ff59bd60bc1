// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten screen `_top`: nine frames, one per variant and level, that differ only in their
// title; ten rows of read-only fields N0..N9 and S0..S9 on striped bars; publish and close.
#include "movie/names.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/text_field.hpp"

#include <array>
#include <string>

namespace presentation {

namespace {

constexpr double kWidth = 455, kHeight = 325;
constexpr double kTitleSize = 19, kTitleBaseline = 22;
constexpr int kRows = 10;
constexpr std::array<double, kRows> kRowTop{28.5, 53.5, 78, 103, 128, 153, 178, 202.5, 227.5, 252.5};
constexpr double kRowHeight = 23;
constexpr double kNameLeft = 17, kNameRight = 310, kScoreLeft = 320, kScoreRight = 428.1;
constexpr double kNameSlotLeft = 8, kNameSlotRight = 309, kScoreSlotLeft = 315, kScoreSlotRight = 436;
constexpr double kSlotHeight = 21;
constexpr double kBarLeft = 4, kBarRight = 446;
constexpr Colour kBarLight = 0xA3A3A3, kBarDark = 0x8F8F8F;
constexpr double kFieldTextSize = 17;
constexpr Colour kFieldText = 0x333333;

const std::array<const char*, 9> kTitles{
    N_("REMOVER (novice)"),    N_("REMOVER (EXPERT)"),    N_("REMOVER (MASTER)"),    //
    N_("COLOR LIFE (NOVICE)"), N_("COLOR LIFE (EXPERT)"), N_("COLOR LIFE (MASTER)"), //
    N_("CHECKERS (NOVICE)"),   N_("CHECKERS (EXPERT)"),   N_("CHECKERS (MASTER)")};

void drawFrame(cairo_t* cr, Looks& looks, int frame) {
    looks.lettering().draw(cr, kTitles[static_cast<std::size_t>(frame - 1)],
                           fitted(screen::embossed(kTitleSize), kWidth - 25), (kWidth - 5) / 2,
                           kTitleBaseline);
    for (int row = 0; row < kRows; ++row) {
        const double top = kRowTop[static_cast<std::size_t>(row)];
        paint::setColour(cr, row % 2 == 0 ? kBarLight : kBarDark);
        cairo_rectangle(cr, kBarLeft, top, kBarRight - kBarLeft, kRowHeight);
        cairo_fill(cr);
        const double slotTop = top + (kRowHeight - kSlotHeight) / 2;
        screen::drawSlot(cr, kNameSlotLeft, slotTop, kNameSlotRight - kNameSlotLeft, kSlotHeight);
        screen::drawSlot(cr, kScoreSlotLeft, slotTop, kScoreSlotRight - kScoreSlotLeft, kSlotHeight);
    }
}

player::DisplayObjectPtr listField(const std::string& variable, double left, double right, double top,
                                   player::TextStyle::Align align) {
    auto field = std::make_shared<player::TextField>(player::TextField::Type::Dynamic,
                                                     player::Rect{left, top, right - left, kRowHeight});
    field->setStyle(
        {.font = fonts::kSansFamily, .size = kFieldTextSize, .colour = kFieldText, .align = align});
    field->bindTo(variable);
    return field;
}

} // namespace

player::ClipPtr makeTopScreen(const LooksPtr& looks) {
    auto clip = screen::makeScreenClip(looks, "screen|top", static_cast<int>(kTitles.size()), kWidth, kHeight,
                                       drawFrame);
    const int frames = clip->totalFrames();
    for (int frame = 2; frame <= frames; ++frame)
        clip->setScript(frame, [](player::Clip& self) { self.stop(); });
    for (int row = 0; row < kRows; ++row) {
        const double top = kRowTop[static_cast<std::size_t>(row)];
        const std::string name = movie::names::topNameSlot(row), score = movie::names::topScoreSlot(row);
        clip->place(
            {.depth = 1 + 2 * row, .name = name, .firstFrame = 1, .lastFrame = frames, .make = [name, top] {
                 return listField(name, kNameLeft, kNameRight, top, player::TextStyle::Align::Left);
             }});
        clip->place(
            {.depth = 2 + 2 * row, .name = score, .firstFrame = 1, .lastFrame = frames, .make = [score, top] {
                 return listField(score, kScoreLeft, kScoreRight, top, player::TextStyle::Align::Right);
             }});
    }
    screen::placePill(*clip, looks, 30, screen::magentaButton(N_("publish")), movie::names::TopPublish, 305,
                      282, 1, frames);
    screen::placePill(*clip, looks, 31, screen::blueButton(N_("close")), movie::names::TopClose, 370, 282, 1,
                      frames);
    return clip;
}

} // namespace presentation
