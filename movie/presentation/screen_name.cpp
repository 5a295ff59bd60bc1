// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry screen `_en`: a one-line field bound to the screen's `vName`, the arrows clip `L`
// that steps through the remembered names (Up and Down do too), a note that says what could not be
// typed in, OK and CANCEL; Enter and Escape act as OK and CANCEL.
#include "movie/names.hpp"
#include "movie/presentation/fonts.hpp"
#include "movie/presentation/screen_looks.hpp"
#include "movie/presentation/screens.hpp"
#include "player/text_field.hpp"

namespace presentation {

namespace {

// Taller than the first look by the note's line under the field.
constexpr double kWidth = 305, kHeight = 145;
// The note's line, from y 70 to 92, lies between the field's bottom at 68.2 and the buttons' tops
// at 100.
constexpr player::Rect kNoteBox{20, 70, 260, 22};
constexpr double kNoteSize = 13;
constexpr double kButtonsY = 100;
// The variable lives on the screen clip: onDropped writes it and the NOTE field is bound to it,
// which is how a dropped character becomes a visible note.
constexpr const char* kNoteVariable = "vNote";
constexpr const char* kDroppedNote = N_("Only Latin letters (codes below 256) fit; some were left out.");
constexpr double kHeadingSize = 21, kHeadingBaseline = 28;
// The field spans x 30 to 272 and y 43 to 68.2, written as width and height.
constexpr player::Rect kFieldBox{30, 43, 272 - 30, 68.2 - 43};
constexpr double kFieldTextSize = 19;
// Centred on (150.5, 55.5), the slot spans x 10 to 291 and y 40 to 71, which encloses the field
// box.
constexpr double kSlotCentreX = 150.5, kSlotCentreY = 55.5, kSlotWidth = 281, kSlotHeight = 31;
// The arrows clip sits at (151, 56), so its buttons' centres fall at screen x 19.8 and 279.8, the
// ends of the slot.
constexpr double kArrowsX = 151, kArrowsY = 56, kLeftArrowX = -131.2, kRightArrowX = 128.8, kArrowScale = 0.5;

// The frame number is ignored because the screen has a single frame.
void drawFrame(cairo_t* cr, Looks& looks, int) {
    // The heading is fitted to 280 and centred on x 150, the middle of the 300-wide panel without
    // its shadow.
    looks.lettering().draw(cr, N_("ENTER YOUR NAME"), fitted(screen::embossed(kHeadingSize), kWidth - 25),
                           (kWidth - 5) / 2, kHeadingBaseline);
    screen::drawSlot(cr, kSlotCentreX - kSlotWidth / 2, kSlotCentreY - kSlotHeight / 2, kSlotWidth,
                     kSlotHeight);
}

player::DisplayObjectPtr nameField(const LooksPtr& looks) {
    // An input field, bound to the variable that the main timeline's name functions work on.
    auto field = std::make_shared<player::TextField>(player::TextField::Type::Input, kFieldBox);
    field->setStyle({.font = fonts::kSansFamily, .size = kFieldTextSize, .colour = kBlack});
    field->bindTo(movie::names::NameEntryText);
    // The field's length limit matches movie::names::kLongestName through kNameMaxChars.
    field->setMaxChars(kNameMaxChars);
    field->setRestrict(nameCharacters());
    // The rejected characters are not shown; only the fixed note is. A field without a parent clip
    // sets nothing.
    field->onDropped = [looks](player::TextField& self, std::u32string_view) {
        if (player::Clip* screen = self.parent())
            screen->setVariable(kNoteVariable, player::Value(looks->lettering().shown(kDroppedNote)));
    };
    return field;
}

player::DisplayObjectPtr noteField() {
    // The field is dynamic, so the player can read the note but not edit it.
    auto field = std::make_shared<player::TextField>(player::TextField::Type::Dynamic, kNoteBox);
    field->setStyle({.font = fonts::kSansFamily,
                     .size = kNoteSize,
                     .colour = kCaptionInk,
                     .align = player::TextStyle::Align::Centre,
                     .shrinkToFit = true});
    field->bindTo(kNoteVariable);
    return field;
}

player::ClipPtr arrows(const LooksPtr& looks) {
    struct Arrow {
        double x;
        RoundLook look;
        const char* function;
    };
    const Arrow arrows[] = {
        {kLeftArrowX,
         {.tint = kLevelTint, .icon = paint::Icon::ArrowLeft, .tooltip = N_("Name before (Up)")},
         movie::names::NamePrev},
        {kRightArrowX,
         {.tint = kLevelTint, .icon = paint::Icon::ArrowRight, .tooltip = N_("Name after (Down)")},
         movie::names::NameNext}};
    // A one-frame clip whose origin is the point between the two arrows.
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

// This keeps 0x20 to 0x7E without "|" (94 codes) and 0xA0 to 0xFF (96 codes), 190 in all. DEL and
// 0x80 to 0x9F are skipped.
std::string nameCharacters() {
    std::u32string codes;
    for (char32_t c = 0x20; c < 0x100; ++c)
        if (c != U'|' && (c < 0x7F || c >= 0xA0)) codes.push_back(c);
    // The codes are converted to UTF-8 because setRestrict takes the list as a string.
    return player::codePointsToUtf8(codes);
}

player::ClipPtr makeNameScreen(const LooksPtr& looks) {
    // One frame, so the panel, heading and slot are cached once as "screen|en|1".
    auto clip = screen::makeScreenClip(looks, "screen|en", 1, kWidth, kHeight, drawFrame);
    clip->place({.depth = 1, .name = "NAME", .firstFrame = 1, .lastFrame = 1, .make = [looks] {
                     return nameField(looks);
                 }});
    clip->place({.depth = 2,
                 .name = movie::names::NameArrowsName,
                 .firstFrame = 1,
                 .lastFrame = 1,
                 .make = [looks] { return arrows(looks); },
                 .x = kArrowsX,
                 .y = kArrowsY});
    // The note sits at depth 5, above the arrows at 2 and the two pills that placePillRow puts at
    // 3 and 4.
    clip->place({.depth = 5, .name = "NOTE", .firstFrame = 1, .lastFrame = 1, .make = noteField});
    // Centred on x 150, the middle of the panel, with tops at 100 and a gap of 10.
    screen::placePillRow(*clip, looks, 3,
                         {{screen::blueButton(N_("OK")), movie::names::NameOk},
                          {screen::redButton(N_("CANCEL")), movie::names::NameCancel}},
                         screen::RowAlign::Centre, 150, kButtonsY, 10);
    // The keys call the same main-timeline functions as the buttons, so keyboard and mouse take
    // one path. Any other key is ignored.
    clip->onKeyDown = [](player::Clip& self, int key) {
        if (key == player::keys::Enter)
            self.root().call(movie::names::NameOk);
        else if (key == player::keys::Escape)
            self.root().call(movie::names::NameCancel);
        else if (key == player::keys::Up)
            self.root().call(movie::names::NamePrev);
        else if (key == player::keys::Down)
            self.root().call(movie::names::NameNext);
    };
    return clip;
}

} // namespace presentation
