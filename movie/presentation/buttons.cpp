// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/buttons.hpp"

#include "movie/presentation/pulse.hpp"
#include "movie/presentation/tooltip.hpp"

#include <algorithm>
#include <cmath>

namespace presentation {

namespace {

using player::ButtonState;
using player::Clip;
using player::ClipPtr;

// Width of the rim ring that pillBezel paints between its two ovals; labelRoom takes it off both
// radii so the label stays inside the rim.
constexpr double kBezel = 2;
constexpr double kLabelBaseline = 19.75;
// The label keeps this far inside the bezel; its capitals are about three quarters of its size tall.
constexpr double kLabelClearance = 0.25, kCapitalShare = 0.75;
// Pixel size of the pressed dimple on a pill of the seed width. pillDimple divides both by 30, the
// height at which a size-1 ball fills the pill, giving 29.25 by 15.75 px at width 60. The
// horizontal size grows with the pill, so at width 90 the dimple is about 43.9 px wide.
constexpr double kDimpleWidth = 29.25, kDimpleHeight = 15.75;
// Scale of a round button's Down picture when its look has pressShrinks set.
constexpr double kPressedSize = 0.8;

// A one-frame clip that draws through `draw` and reports the fixed `bounds`.
ClipPtr stillPicture(player::DrawFn draw, player::Rect bounds) {
    auto clip = std::make_shared<Clip>(1);
    clip->setDraw(std::move(draw));
    clip->setOwnBounds(bounds);
    return clip;
}

// ---- pill button ----

enum class PillState { Up, Over, Down };

void pillFace(cairo_t* cr, const BallColours& colours, double width) {
    // A ball stretched to the pill's width.
    cairo_save(cr);
    // Moves to the pill's centre and stretches x by width/30. A size-1 ball then fills the whole
    // pill: at width 60 it is twice as wide as it is tall.
    cairo_translate(cr, width / 2, kPillHeight / 2);
    cairo_scale(cr, width / kPillHeight, 1);
    paint::ball(cr, colours, 0, 0, 1);
    cairo_restore(cr);
}

void pillDimple(cairo_t* cr, const BallColours& colours, double width) {
    // The ball's gradient turned about, so the bright spot sits at the lower right.
    cairo_save(cr);
    cairo_translate(cr, width / 2, kPillHeight / 2);
    cairo_scale(cr, kDimpleWidth / 30 * width / kPillWidth, kDimpleHeight / 30);
    // The half turn flips the ball's gradient, so the dimple reads as sunk in rather than raised.
    cairo_rotate(cr, M_PI);
    paint::ball(cr, colours, 0, 0, 1);
    cairo_restore(cr);
}

void pillBezel(cairo_t* cr, double width) {
    // The outer oval and the oval kBezel inside it, filled even-odd, leave only the ring between
    // them.
    cairo_new_path(cr);
    paint::oval(cr, width / 2, kPillHeight / 2, width / 2, kPillHeight / 2);
    paint::oval(cr, width / 2, kPillHeight / 2, width / 2 - kBezel, kPillHeight / 2 - kBezel);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* rim = paint::bevel(width, kPillHeight, 0, 0); // sunken: dark at the upper left
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The fill rule belongs to the cairo state and is not saved here, so it is set back to winding
    // for the drawing that follows.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The label stands on the pill's middle line inside the bezel's oval: it may be as wide as the oval is
// at the top of its capitals and at the foot of its lowest letter.
double labelRoom(Looks& looks, const std::string& label, double width) {
    // The oval's half-width at height y from the middle line is rx·√(1 − y²/ry²). `reach` is half
    // the capital height plus the label's descent. With width 60 and no descent: rx = 27.75, ry =
    // 13, reach = 4.875, which gives a room of about 51.4 px.
    const double rx = width / 2 - kBezel - kLabelClearance, ry = kPillHeight / 2 - kBezel;
    const double reach = kCapitalShare * kPillLabelSize / 2 + looks.lettering().below(label, kPillLabelSize);
    return 2 * rx * std::sqrt(1 - reach * reach / (ry * ry));
}

Lettering labelLettering(Looks& looks, const std::string& label, double width, Colour colour) {
    return {.size = kPillLabelSize, .colour = colour, .maxWidth = labelRoom(looks, label, width)};
}

ClipPtr pillPicture(const LooksPtr& looks, const PillLook& look, PillState state) {
    const BallColours colours = look.pastel ? lighten(ballColours(look.colour)) : ballColours(look.colour);
    // Cache key for looks->picture. It holds every input that changes the drawing, so each colour,
    // label, state and width (in hundredths) gets its own cached picture.
    const std::string key = "pill|" + look.label + '|' + std::to_string(look.colour) + '|' +
                            std::to_string(look.pastel) + '|' + std::to_string(look.hotLabel) + '|' +
                            std::to_string(static_cast<int>(state)) + '|' +
                            std::to_string(hundredths(look.width));
    const double width = look.width;
    const player::Rect bounds{0, 0, width, kPillHeight};
    return stillPicture(
        [looks, look, colours, key, state, bounds, width](player::Canvas& canvas, const Clip&) {
            looks->picture(canvas, key, bounds, [&](cairo_t* cr) {
                pillFace(cr, colours, width);
                // The label is black only in the Up picture; the Over and Down pictures use
                // hotLabel.
                Lettering how = labelLettering(*looks, look.label, width,
                                               state == PillState::Up ? kBlack : look.hotLabel);
                double x = width / 2, baseline = kLabelBaseline;
                // Pressed: the dimple is drawn under the label. The label moves 2 px right and 1
                // px down and leans by tan 3° (about 0.052).
                if (state == PillState::Down) {
                    pillDimple(cr, colours, width);
                    x += 2;
                    baseline += 1;
                    how.slant = std::tan(3 * M_PI / 180);
                }
                looks->lettering().draw(cr, look.label, how, x, baseline);
                // Painted last, so the rim covers the edges of the face and of any label that
                // reaches it.
                pillBezel(cr, width);
            });
        },
        bounds);
}

// ---- round button ----

void roundFace(cairo_t* cr, const RoundLook& look, double size) {
    paint::shadow(cr, 5 * size, 5 * size, 15 * size);
    paint::ball(cr, look.tint, 0, 0, size);
    cairo_save(cr);
    // The icon is scaled by its own factor times the button size, so it shrinks together with the
    // ball.
    const double s = paint::iconScale(look.icon) * size;
    cairo_scale(cr, s, s);
    paint::icon(cr, look.icon);
    cairo_restore(cr);
}

void drawRound(const player::Canvas& canvas, Looks& looks, const RoundLook& look, double size) {
    // The key holds tint[1], the icon and ten times the size in hundredths. Sizes 1.0, 0.8 and
    // every pulse size therefore cache apart.
    const std::string key = pictureName(
        "round", {static_cast<long>(look.tint[1]), static_cast<long>(look.icon), hundredths(size * 10)});
    const double r = 15 * size;
    // The box reaches 5·size past the ball on the right and bottom, for the shadow's offset. At
    // size 1 this is {-15, -15, 35, 35}, the own bounds used below.
    looks.picture(canvas, key, {-r, -r, 2 * r + 5 * size, 2 * r + 5 * size},
                  [&](cairo_t* cr) { roundFace(cr, look, size); });
}

ClipPtr roundPicture(const LooksPtr& looks, const RoundLook& look, double size) {
    return stillPicture(
        [looks, look, size](player::Canvas& canvas, const Clip&) { drawRound(canvas, *looks, look, size); },
        {-15, -15, 35, 35});
}

ClipPtr hoverPulse(const LooksPtr& looks, const RoundLook& look) {
    auto clip = std::make_shared<Clip>(kPulseLength);
    // On the last frame the clip jumps back to frame 1, so the pulse loops for as long as the Over
    // picture is shown.
    clip->setScript(kPulseLength, [](Clip& c) { c.gotoAndPlay(1); });
    clip->setDraw([looks, look](player::Canvas& canvas, const Clip& self) {
        // Frames 1..kPulseLength map to pulse steps 0..kPulseLength−1.
        drawRound(canvas, *looks, look, pulseSize(self.currentFrame() - 1));
    });
    clip->setOwnBounds({-15, -15, 35, 35});
    return clip;
}

} // namespace

double pillWidthFor(Looks& looks, const std::string& label, double widest) {
    // Grows the pill 1 px at a time while the label would be drawn below its full size. It stops
    // once the width reaches `widest`.
    double width = kPillWidth;
    while (width < widest &&
           looks.lettering().fittedSize(label, labelLettering(looks, label, width, kBlack)) < kPillLabelSize)
        width += 1;
    // Clamps the last step. With widest = 70.5 the loop stops at 71 and 70.5 is returned. A
    // `widest` below kPillWidth skips the loop and gives kPillWidth.
    return std::min(width, std::max(widest, kPillWidth));
}

std::shared_ptr<player::Button> makePillButton(const LooksPtr& looks, const PillLook& look,
                                               ButtonAction action) {
    auto button = std::make_shared<player::Button>();
    // The hit oval fills the whole pill, measured from its top-left origin.
    button->setHitArea(
        player::HitShape::oval(look.width / 2, kPillHeight / 2, look.width / 2, kPillHeight / 2));
    // Each state gets a factory rather than a clip; the factories hold looks and look by value.
    button->setPicture(ButtonState::Up, [looks, look] { return pillPicture(looks, look, PillState::Up); });
    button->setPicture(ButtonState::Over,
                       [looks, look] { return pillPicture(looks, look, PillState::Over); });
    button->setPicture(ButtonState::Down,
                       [looks, look] { return pillPicture(looks, look, PillState::Down); });
    button->onRelease = std::move(action);
    if (look.tooltip) giveTooltip(*button, looks, look.tooltip);
    return button;
}

std::shared_ptr<player::Button> makeRoundButton(const LooksPtr& looks, const RoundLook& look,
                                                ButtonAction action) {
    auto button = std::make_shared<player::Button>();
    // The hit disc stays 15 px even when the pressed picture is drawn at kPressedSize.
    button->setHitArea(player::HitShape::disc(0, 0, 15));
    button->setPicture(ButtonState::Up, [looks, look] { return roundPicture(looks, look, 1.0); });
    // Hovering shows the looping pulse clip instead of a still picture.
    button->setPicture(ButtonState::Over, [looks, look] { return hoverPulse(looks, look); });
    const double pressed = look.pressShrinks ? kPressedSize : 1.0;
    button->setPicture(ButtonState::Down,
                       [looks, look, pressed] { return roundPicture(looks, look, pressed); });
    button->onRelease = std::move(action);
    if (look.tooltip) giveTooltip(*button, looks, look.tooltip);
    return button;
}

ButtonAction callMain(const char* function) {
    return [function](player::Button& button) {
        // A button with no parent clip does nothing. Otherwise the named function is called on the
        // root of the clip that holds it.
        if (Clip* holder = button.parent()) holder->root().call(function);
    };
}

ClipPtr clipHolding(player::ObjectFactory button) {
    auto clip = std::make_shared<Clip>(1);
    // Depth 1, frame 1 only, unnamed and at the default position, so the button stands at the
    // holder's origin.
    clip->place({.depth = 1, .name = "", .firstFrame = 1, .lastFrame = 1, .make = std::move(button)});
    return clip;
}

} // namespace presentation
