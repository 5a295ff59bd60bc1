// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten screen `_top`: nine frames, one per variant and level, that differ only in their
// title, with arrows beside it that turn to the table before or after; ten numbered rows of read-only
// fields N0..N9 and S0..S9 on striped bars, the new entry's bar lit; publish and close.
#include "movie/names.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/text_field.hpp"

#include <array>
#include <string>

namespace presentation {

namespace {

// The panel is 450 x 320; the shadow takes the last 5 in each direction.
constexpr double kWidth = 455, kHeight = 325;
constexpr double kTitleSize = 19, kTitleBaseline = 22;
// Between the arrows beside the title, clear of them by a few pixels.
constexpr double kTitleRoom = 300;
constexpr int kRows = 10;
// Row 0 covers y 28.5 to 51.5 and row 9 ends at 275.5, above the buttons at 282.
constexpr std::array<double, kRows> kRowTop{28.5, 53.5, 78, 103, 128, 153, 178, 202.5, 227.5, 252.5};
constexpr double kRowHeight = 23;
// The rank's number stands left of the name slot, which gives it the room.
constexpr double kNameLeft = 39, kNameRight = 310, kScoreLeft = 320, kScoreRight = 428.1;
constexpr double kNameSlotLeft = 30, kNameSlotRight = 309, kScoreSlotLeft = 315, kScoreSlotRight = 436;
// Rank numbers end at x 26, just left of the name slot at 30.
constexpr double kRankRight = 26, kRankSize = 15;
constexpr Colour kNewEntryBar = 0xFFE680; // pale gold: the row just entered
constexpr double kArrowY = 15, kLeftArrowX = 60, kRightArrowX = 390, kArrowScale = 0.5;
// A slot 21 high in a 23-high bar sits 1 below the bar's top.
constexpr double kSlotHeight = 21;
constexpr double kBarLeft = 4, kBarRight = 446;
constexpr Colour kBarLight = 0xA3A3A3, kBarDark = 0x8F8F8F;
constexpr double kFieldTextSize = 17;
constexpr Colour kFieldText = 0x333333;

// The titles are ordered by variant, then by level, and title i is shown on frame i + 1. The clip
// has one frame per title because makeTopScreen sizes it by kTitles.size().
const std::array<const char*, 9> kTitles{
    N_("REMOVER (novice)"),    N_("REMOVER (EXPERT)"),    N_("REMOVER (MASTER)"),    //
    N_("COLOR LIFE (NOVICE)"), N_("COLOR LIFE (EXPERT)"), N_("COLOR LIFE (MASTER)"), //
    N_("CHECKERS (NOVICE)"),   N_("CHECKERS (EXPERT)"),   N_("CHECKERS (MASTER)")};

// Declared here because drawFrame uses it before its definition.
void drawRank(cairo_t* cr, Looks& looks, int row, double top);

void drawFrame(cairo_t* cr, Looks& looks, int frame) {
    looks.lettering().draw(cr, kTitles[static_cast<std::size_t>(frame - 1)],
                           fitted(screen::embossed(kTitleSize), kTitleRoom), (kWidth - 5) / 2,
                           kTitleBaseline);
    for (int row = 0; row < kRows; ++row) {
        const double top = kRowTop[static_cast<std::size_t>(row)];
        // Even rows (ranks 1, 3, 5...) take the light bar and odd rows the dark one.
        paint::setColour(cr, row % 2 == 0 ? kBarLight : kBarDark);
        cairo_rectangle(cr, kBarLeft, top, kBarRight - kBarLeft, kRowHeight);
        cairo_fill(cr);
        const double slotTop = top + (kRowHeight - kSlotHeight) / 2;
        screen::drawSlot(cr, kNameSlotLeft, slotTop, kNameSlotRight - kNameSlotLeft, kSlotHeight);
        screen::drawSlot(cr, kScoreSlotLeft, slotTop, kScoreSlotRight - kScoreSlotLeft, kSlotHeight);
        drawRank(cr, looks, row, top);
    }
}

void drawRank(cairo_t* cr, Looks& looks, int row, double top) {
    const std::string number = std::to_string(row + 1);
    const Lettering how{
        .size = kRankSize, .colour = kCaptionInk, .style = CaptionStyle::Engraved, .anchor = Anchor::Left};
    const double width = looks.lettering().width(number, kRankSize);
    // Subtracting the width right-aligns the number at x 26. The baseline is top + 11.5 + 5.4,
    // e.g. 45.4 for row 0.
    looks.lettering().draw(cr, number, how, kRankRight - width, top + kRowHeight / 2 + kRankSize * 0.36);
}

// The bar of the entry just made, over the striped one: frame 1 none, frame row + 2 that row's.
player::ClipPtr makeHighlight(const LooksPtr& looks) {
    // topHighlightFrame(9) is the last row's frame, so the clip has a frame for every row.
    auto clip = std::make_shared<player::Clip>(movie::names::topHighlightFrame(kRows - 1));
    // Stopping on frame 1 shows no bar until the game flow moves the clip to a row's frame.
    clip->setScript(1, [](player::Clip& self) { self.stop(); });
    clip->setDraw([looks](player::Canvas& canvas, const player::Clip& self) {
        // Frame 1 gives row -1, which draws nothing. Frame row + 2 gives that row.
        const int row = self.currentFrame() - 2;
        if (row < 0) return;
        const double top = kRowTop[static_cast<std::size_t>(row)];
        // The picture name depends only on the row, so the same cached bar is reused under all
        // nine titles.
        looks->picture(
            canvas, pictureName("top|new", {row}), {kBarLeft, top, kBarRight - kBarLeft, kRowHeight},
            [&](cairo_t* cr) {
                // The gold bar covers the striped bar's slots and rank, so these are drawn again
                // on top of it.
                paint::setColour(cr, kNewEntryBar);
                cairo_rectangle(cr, kBarLeft, top, kBarRight - kBarLeft, kRowHeight);
                cairo_fill(cr);
                const double slotTop = top + (kRowHeight - kSlotHeight) / 2;
                screen::drawSlot(cr, kNameSlotLeft, slotTop, kNameSlotRight - kNameSlotLeft, kSlotHeight);
                screen::drawSlot(cr, kScoreSlotLeft, slotTop, kScoreSlotRight - kScoreSlotLeft, kSlotHeight);
                drawRank(cr, *looks, row, top);
            });
    });
    clip->setOwnBounds({kBarLeft, kRowTop.front(), kBarRight - kBarLeft, kRowTop.back() + kRowHeight});
    return clip;
}

player::DisplayObjectPtr listField(const std::string& variable, double left, double right, double top,
                                   player::TextStyle::Align align) {
    // Each field is exactly one bar high, positioned at its row's top.
    auto field = std::make_shared<player::TextField>(player::TextField::Type::Dynamic,
                                                     player::Rect{left, top, right - left, kRowHeight});
    // Every digit of a score shows, however long: a long one is drawn smaller rather than cut.
    field->setStyle({.font = fonts::kSansFamily,
                     .size = kFieldTextSize,
                     .colour = kFieldText,
                     .align = align,
                     .shrinkToFit = align == player::TextStyle::Align::Right});
    field->bindTo(variable);
    return field;
}

} // namespace

player::ClipPtr makeTopScreen(const LooksPtr& looks) {
    // Nine frames, one per title; makeScreenClip already stops frame 1.
    auto clip = screen::makeScreenClip(looks, "screen|top", static_cast<int>(kTitles.size()), kWidth, kHeight,
                                       drawFrame);
    const int frames = clip->totalFrames();
    // Frames 2 to 9 also stop, so moving to any title's frame holds it there.
    for (int frame = 2; frame <= frames; ++frame)
        clip->setScript(frame, [](player::Clip& self) { self.stop(); });
    // Placed at depth 0, below every field and button, so the highlight bar never covers the text.
    clip->place({.depth = 0,
                 .name = movie::names::TopHighlight,
                 .firstFrame = 1,
                 .lastFrame = frames,
                 .make = [looks] { return makeHighlight(looks); }});
    for (int row = 0; row < kRows; ++row) {
        const double top = kRowTop[static_cast<std::size_t>(row)];
        // Each field is named after the variable it is bound to, so filling the table means
        // setting those variables.
        const std::string name = movie::names::topNameSlot(row), score = movie::names::topScoreSlot(row);
        // Row r takes depths 2r + 1 and 2r + 2, i.e. 1 to 20 in all, clear of the pills at 30 and
        // 31 and the arrows at 32 and 33.
        clip->place(
            {.depth = 1 + 2 * row, .name = name, .firstFrame = 1, .lastFrame = frames, .make = [name, top] {
                 return listField(name, kNameLeft, kNameRight, top, player::TextStyle::Align::Left);
             }});
        clip->place(
            {.depth = 2 + 2 * row, .name = score, .firstFrame = 1, .lastFrame = frames, .make = [score, top] {
                 return listField(score, kScoreLeft, kScoreRight, top, player::TextStyle::Align::Right);
             }});
    }
    PillLook publish = screen::magentaButton(N_("publish"));
    publish.tooltip = N_("Send this table to the scores site");
    // Publish and close at the lower right, 5 apart.
    screen::placePillRow(
        *clip, looks, 30,
        {{publish, movie::names::TopPublish}, {screen::blueButton(N_("close")), movie::names::TopClose}},
        screen::RowAlign::Right, 430, 282, 5, 1, frames);
    const std::pair<double, RoundLook> arrows[] = {
        {kLeftArrowX,
         {.tint = kVariantTint, .icon = paint::Icon::ArrowLeft, .tooltip = N_("Table before (Left)")}},
        {kRightArrowX,
         {.tint = kVariantTint, .icon = paint::Icon::ArrowRight, .tooltip = N_("Table after (Right)")}}};
    // The functions are paired with `arrows` by index: previous on the left, next on the right.
    const char* functions[] = {movie::names::TopPrev, movie::names::TopNext};
    for (int i = 0; i < 2; ++i) {
        const double x = arrows[i].first;
        const RoundLook look = arrows[i].second;
        screen::placeRoundButton(*clip, looks, 32 + i, look, functions[i], x, kArrowY, kArrowScale, 1,
                                 frames);
    }
    return clip;
}

} // namespace presentation
