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
    // The look is taken by value and copied into the factory that clipHolding places. The button
    // is built from that copy when the clip makes it.
    return clipHolding([looks, look, function] { return makePillButton(looks, look, callMain(function)); });
}

player::ClipPtr round(const LooksPtr& looks, paint::Icon icon, const char* function, const char* tooltip) {
    // pressShrinks keeps its default, so these window buttons shrink to kPressedSize when pressed.
    const RoundLook look{.tint = kWindowTint, .icon = icon, .tooltip = tooltip};
    return clipHolding([looks, look, function] { return makeRoundButton(looks, look, callMain(function)); });
}

// The toggle's button calls the main timeline, then turns the toggle to its other frame.
ButtonAction toggle(const char* function, int otherFrame) {
    return [function, otherFrame](player::Button& button) {
        player::Clip* holder = button.parent();
        if (!holder) return;
        // The reference is taken before the call, because the main-timeline function may remove
        // the holder. The frame change happens only if the holder still exists afterwards.
        player::ClipRef keep = holder->ref();
        holder->root().call(function);
        if (auto alive = keep.lock()) alive->gotoAndStop(otherFrame);
    };
}

} // namespace

player::ClipPtr makePanelButton(const LooksPtr& looks, PanelButton which) {
    // Every listed case returns from inside the switch. Shrink, and any value not matched, falls
    // through to the Shrink button after it.
    switch (which) {
    case PanelButton::Restart:
        // TRANSLATORS: the panel's pill buttons hold about seven narrow capitals: a short word (as "new"
        // for a new game) reads better than a long one drawn small.
        return pill(looks, {.label = N_("restart"), .colour = Red, .tooltip = N_("Deal a new game (F2)")},
                    Restart);
    case PanelButton::Help:
        return pill(looks,
                    {.label = N_("HELP"), .colour = Green, .tooltip = N_("Rules, keys and options (F1)")},
                    Help);
    case PanelButton::Top:
        return pill(looks,
                    {.label = N_("TOP 10"),
                     .colour = Magenta,
                     .pastel = false,
                     .tooltip = N_("The ten best scores of each game (T)")},
                    Top);
    case PanelButton::Games:
        return pill(looks, {.label = N_("GAMES"), .colour = Blue, .tooltip = N_("More games on the web")},
                    Games);
    case PanelButton::Close:
        return round(looks, paint::Icon::Cross, Close, N_("Close the game (Ctrl+Q)"));
    case PanelButton::Minimise:
        return round(looks, paint::Icon::Bar, Minimise, N_("Minimise the window"));
    case PanelButton::Enlarge:
        return round(looks, paint::Icon::LargeWindow, Enlarge, N_("Larger window (+)"));
    case PanelButton::Hint:
        return round(looks, paint::Icon::Bulb, Hint, N_("Show a good move (H)"));
    case PanelButton::Shrink:
        break;
    }
    // Reached for Shrink and for any value the switch does not handle.
    return round(looks, paint::Icon::SmallWindow, Shrink, N_("Smaller window (-)"));
}

player::ClipPtr makeSoundToggle(const LooksPtr& looks) {
    // Two frames: frame 1 shows the "on" button and frame 2 the "off" button.
    auto clip = std::make_shared<player::Clip>(2);
    // Stops on frame 1, so the toggle does not run on into frame 2 by itself. Only the toggle
    // actions move it.
    clip->setScript(1, [](player::Clip& c) { c.stop(); });
    const RoundLook on{.tint = kWindowTint,
                       .icon = paint::Icon::SoundOn,
                       .pressShrinks = false,
                       .tooltip = N_("Sound is on: click to turn it off (S)")};
    const RoundLook off{.tint = kWindowTint,
                        .icon = paint::Icon::SoundOff,
                        .pressShrinks = false,
                        .tooltip = N_("Sound is off: click to turn it on (S)")};
    // Both buttons use depth 1, so showing one frame replaces the other's button. Shifting by −2.5
    // turns the 35 px box (−15 to 20) into −17.5 to 17.5, centred on the toggle's origin. Pressing
    // "on" calls SoundOff, then shows frame 2.
    clip->place(
        {.depth = 1,
         .name = "",
         .firstFrame = 1,
         .lastFrame = 1,
         .make = [looks, on] { return makeRoundButton(looks, on, toggle(movie::names::SoundOff, 2)); },
         .x = -2.5,
         .y = -2.5});
    // Pressing "off" calls SoundOn, then returns the toggle to frame 1.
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
