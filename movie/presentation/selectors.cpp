// SPDX-License-Identifier: GPL-3.0-or-later
// The level, variant and players selectors: one frame per choice, an engraved caption and a round
// arrow button at each end.
#include "movie/names.hpp"
#include "movie/presentation/buttons.hpp"
#include "movie/presentation/clips.hpp"

#include <algorithm>
#include <vector>

namespace presentation {

namespace {

struct SelectorLook {
    std::vector<const char*> captions;
    const char* variable; // the root variable whose value is the frame shown
    const char* previous;
    const char* next;
    BallColours tint;
    double captionX; // centre of the caption inside the clip
    // What the arrows choose (both arrows say the same: the choices go round).
    const char* tooltip;
};

// The captions centre on stage x 437; the players selector stands 1.5 px further left.
SelectorLook lookOf(Selector which) {
    using namespace movie::names;
    switch (which) {
    case Selector::Level:
        return {{N_("novice"), N_("EXPERT"), N_("MASTER")},
                LevelVariable,
                LevelPrev,
                LevelNext,
                kLevelTint,
                71,
                N_("Level: a board of 7 x 7, 9 x 9 or 11 x 11")};
    case Selector::Variant:
        return {{N_("REMOVER"), N_("COL. LIFE"), N_("CHECKERS")},
                VariantVariable,
                VariantPrev,
                VariantNext,
                kVariantTint,
                71,
                N_("Variant of the rules")};
    case Selector::Players:
        break;
    }
    return {{N_("1 player"), N_("2 players")},
            PlayersVariable,
            PlayersPrev,
            PlayersNext,
            kPlayersTint,
            72.5,
            N_("One player or two")};
}

constexpr double kCaptionBaseline = 17.9;
constexpr double kLeftArrowX = 9.75, kRightArrowX = 118.75, kArrowY = 9.75, kArrowScale = 0.5;

// After the main timeline has acted, the selector shows the frame of the value now chosen.
ButtonAction choose(const char* function, const char* variable) {
    return [function, variable](player::Button& button) {
        player::Clip* selector = button.parent();
        if (!selector) return;
        player::ClipRef keep = selector->ref();
        player::Clip& main = selector->root();
        main.call(function);
        if (auto alive = keep.lock()) {
            const int frame = static_cast<int>(main.getVariable(variable).toNumber());
            if (frame >= 1 && frame <= alive->totalFrames()) alive->gotoAndStop(frame);
        }
    };
}

} // namespace

player::ClipPtr makeSelector(const LooksPtr& looks, Selector which) {
    const SelectorLook look = lookOf(which);
    const int frames = static_cast<int>(look.captions.size());
    auto clip = std::make_shared<player::Clip>(frames);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    // Between the arrows (each 7.5 px about its centre), with two pixels to spare on either side: about
    // the seed's place, or, for a caption that would have to shrink below a legible size there, about
    // the middle between them, where there is more room.
    const double room = 2 * std::min(look.captionX - kLeftArrowX - 9.5, kRightArrowX - 9.5 - look.captionX);
    const double middle = (kLeftArrowX + kRightArrowX) / 2, middleRoom = kRightArrowX - kLeftArrowX - 19;
    const Lettering how{.size = 19, .colour = kFace, .style = CaptionStyle::Engraved, .maxWidth = room};
    clip->setDraw([looks, look, how, middle, middleRoom](player::Canvas& canvas, const player::Clip& self) {
        const char* caption = look.captions[static_cast<std::size_t>(self.currentFrame() - 1)];
        if (looks->lettering().fittedSize(caption, how) >= kLegibleSize)
            looks->text(canvas, caption, how, look.captionX, kCaptionBaseline);
        else
            looks->text(canvas, caption, fitted(how, middleRoom), middle, kCaptionBaseline);
    });
    const RoundLook left{.tint = look.tint, .icon = paint::Icon::ArrowLeft, .tooltip = look.tooltip};
    const RoundLook right{.tint = look.tint, .icon = paint::Icon::ArrowRight, .tooltip = look.tooltip};
    clip->place(
        {.depth = 1,
         .name = "",
         .firstFrame = 1,
         .lastFrame = frames,
         .make = [looks, left,
                  look] { return makeRoundButton(looks, left, choose(look.previous, look.variable)); },
         .x = kLeftArrowX,
         .y = kArrowY,
         .scaleX = kArrowScale,
         .scaleY = kArrowScale});
    clip->place({.depth = 2,
                 .name = "",
                 .firstFrame = 1,
                 .lastFrame = frames,
                 .make = [looks, right,
                          look] { return makeRoundButton(looks, right, choose(look.next, look.variable)); },
                 .x = kRightArrowX,
                 .y = kArrowY,
                 .scaleX = kArrowScale,
                 .scaleY = kArrowScale});
    clip->setOwnBounds({0, 0, kRightArrowX + 7.5, 20});
    return clip;
}

} // namespace presentation
