// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry screen `_en`: a one-line field bound to the screen's `vName`, the arrows clip `L`
// that steps through the remembered names, OK and CANCEL; Enter and Escape act as OK and CANCEL.
#include "movie/names.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/text_field.hpp"

namespace presentation {

namespace {

constexpr double kWidth = 305, kHeight = 125;
constexpr double kHeadingSize = 21, kHeadingBaseline = 28;
constexpr player::Rect kFieldBox{30, 43, 272 - 30, 68.2 - 43};
constexpr double kFieldTextSize = 19;
constexpr double kSlotCentreX = 150.5, kSlotCentreY = 55.5, kSlotWidth = 281, kSlotHeight = 31;
constexpr double kArrowsX = 151, kArrowsY = 56, kLeftArrowX = -131.2, kRightArrowX = 128.8, kArrowScale = 0.5;

void drawFrame(cairo_t* cr, Looks& looks, int) {
    looks.lettering().draw(cr, N_("ENTER YOUR NAME"), fitted(screen::embossed(kHeadingSize), kWidth - 25),
                           (kWidth - 5) / 2, kHeadingBaseline);
    screen::drawSlot(cr, kSlotCentreX - kSlotWidth / 2, kSlotCentreY - kSlotHeight / 2, kSlotWidth,
                     kSlotHeight);
}

player::DisplayObjectPtr nameField() {
    auto field = std::make_shared<player::TextField>(player::TextField::Type::Input, kFieldBox);
    field->setStyle({.font = fonts::kSansFamily, .size = kFieldTextSize, .colour = kBlack});
    field->bindTo(movie::names::NameEntryText);
    field->setMaxChars(kNameMaxChars);
    field->setRestrict(kNameCharacters);
    return field;
}

player::ClipPtr arrows(const LooksPtr& looks) {
    struct Arrow {
        double x;
        RoundLook look;
        const char* function;
    };
    const Arrow arrows[] = {
        {kLeftArrowX, {.tint = kLevelTint, .icon = paint::Icon::ArrowLeft}, movie::names::NamePrev},
        {kRightArrowX, {.tint = kLevelTint, .icon = paint::Icon::ArrowRight}, movie::names::NameNext}};
    auto clip = std::make_shared<player::Clip>(1);
    int depth = 1;
    for (const Arrow& arrow : arrows)
        clip->place(
            {.depth = depth++,
             .name = "",
             .firstFrame = 1,
             .lastFrame = 1,
             .make = [looks, arrow] { return makeRoundButton(looks, arrow.look, callMain(arrow.function)); },
             .x = arrow.x,
             .y = 0,
             .scaleX = kArrowScale,
             .scaleY = kArrowScale});
    return clip;
}

} // namespace

player::ClipPtr makeNameScreen(const LooksPtr& looks) {
    auto clip = screen::makeScreenClip(looks, "screen|en", 1, kWidth, kHeight, drawFrame);
    clip->place({.depth = 1, .name = "NAME", .firstFrame = 1, .lastFrame = 1, .make = nameField});
    clip->place({.depth = 2,
                 .name = "L",
                 .firstFrame = 1,
                 .lastFrame = 1,
                 .make = [looks] { return arrows(looks); },
                 .x = kArrowsX,
                 .y = kArrowsY});
    screen::placePill(*clip, looks, 3, screen::blueButton(N_("OK")), movie::names::NameOk, 85, 80);
    screen::placePill(*clip, looks, 4, screen::redButton(N_("CANCEL")), movie::names::NameCancel, 155, 80);
    clip->onKeyDown = [](player::Clip& self, int key) {
        if (key == player::keys::Enter)
            self.root().call(movie::names::NameOk);
        else if (key == player::keys::Escape)
            self.root().call(movie::names::NameCancel);
    };
    return clip;
}

} // namespace presentation
