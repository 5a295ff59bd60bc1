// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of the control panel: four pill buttons, four window buttons, the hint button and the
// sound toggle.
#include "movie/names.hpp"
#include "movie/presentation/buttons.hpp"
#include "movie/presentation/clips.hpp"

namespace presentation {

namespace {

using movie::names::Close;
using movie::names::Enlarge;
using movie::names::Games;
using movie::names::Help;
using movie::names::Hint;
using movie::names::Minimise;
using movie::names::Restart;
using movie::names::Shrink;
using movie::names::Top;

player::ClipPtr pill(const LooksPtr& looks, PillLook look, const char* function) {
    return clipHolding([looks, look, function] { return makePillButton(looks, look, callMain(function)); });
}

player::ClipPtr round(const LooksPtr& looks, paint::Icon icon, const char* function) {
    const RoundLook look{.tint = kWindowTint, .icon = icon};
    return clipHolding([looks, look, function] { return makeRoundButton(looks, look, callMain(function)); });
}

// The toggle's button calls the main timeline, then turns the toggle to its other frame.
ButtonAction toggle(const char* function, int otherFrame) {
    return [function, otherFrame](player::Button& button) {
        player::Clip* holder = button.parent();
        if (!holder) return;
        player::ClipRef keep = holder->ref();
        holder->root().call(function);
        if (auto alive = keep.lock()) alive->gotoAndStop(otherFrame);
    };
}

} // namespace

player::ClipPtr makePanelButton(const LooksPtr& looks, PanelButton which) {
    switch (which) {
    case PanelButton::Restart:
        return pill(looks, {.label = N_("restart"), .colour = Red}, Restart);
    case PanelButton::Help:
        return pill(looks, {.label = N_("HELP"), .colour = Green}, Help);
    case PanelButton::Top:
        return pill(looks, {.label = N_("TOP 10"), .colour = Magenta, .pastel = false}, Top);
    case PanelButton::Games:
        return pill(looks, {.label = N_("GAMES"), .colour = Blue}, Games);
    case PanelButton::Close:
        return round(looks, paint::Icon::Cross, Close);
    case PanelButton::Minimise:
        return round(looks, paint::Icon::Bar, Minimise);
    case PanelButton::Enlarge:
        return round(looks, paint::Icon::LargeWindow, Enlarge);
    case PanelButton::Hint:
        return round(looks, paint::Icon::Bulb, Hint);
    case PanelButton::Shrink:
        break;
    }
    return round(looks, paint::Icon::SmallWindow, Shrink);
}

player::ClipPtr makeSoundToggle(const LooksPtr& looks) {
    auto clip = std::make_shared<player::Clip>(2);
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    const RoundLook on{.tint = kWindowTint, .icon = paint::Icon::SoundOn, .pressShrinks = false};
    const RoundLook off{.tint = kWindowTint, .icon = paint::Icon::SoundOff, .pressShrinks = false};
    clip->place(
        {.depth = 1,
         .name = "",
         .firstFrame = 1,
         .lastFrame = 1,
         .make = [looks, on] { return makeRoundButton(looks, on, toggle(movie::names::SoundOff, 2)); },
         .x = -2.5,
         .y = -2.5});
    clip->place(
        {.depth = 1,
         .name = "",
         .firstFrame = 2,
         .lastFrame = 2,
         .make = [looks, off] { return makeRoundButton(looks, off, toggle(movie::names::SoundOn, 1)); },
         .x = -2.5,
         .y = -2.5});
    return clip;
}

} // namespace presentation
