// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/tooltip.hpp"

#include "movie/names.hpp"
#include "movie/presentation/paint.hpp"
#include "player/stage.hpp"

#include <algorithm>

namespace presentation {

namespace {

constexpr double kTipHeight = 21, kTipPadding = 8, kTipRim = 1.5, kTipShadow = 3;
// Clear of the stage's edges and of the control it speaks of.
constexpr double kTipMargin = 3, kTipGap = 4;
// Lighter than the panel, so that it stands out on it, with the captions' dark ink.
constexpr Colour kTipFace = 0xEDEDED;
// The widest its text may be: the stage's width less the tip's margins, shadow and padding.
constexpr double kTipTextRoom = player::Stage::kWidth - 2 * kTipMargin - kTipShadow - 2 * kTipPadding;

Lettering tipLettering() {
    return {.size = kTooltipTextSize, .colour = kCaptionInk, .maxWidth = kTipTextRoom};
}

struct TipBox {
    double x, y, w;
};

// Below the control, or above it where the stage ends below; centred on it as far as the stage allows.
TipBox placeTip(player::Rect control, double width) {
    const double w = std::min(width, player::Stage::kWidth - 2 * kTipMargin - kTipShadow);
    const double outerH = kTipHeight + kTipShadow;
    double y = control.y + control.h + kTipGap;
    if (y + outerH > player::Stage::kHeight - kTipMargin) y = control.y - kTipGap - outerH;
    y = std::max(y, kTipMargin);
    const double x = std::clamp(control.x + control.w / 2 - w / 2, kTipMargin,
                                player::Stage::kWidth - kTipMargin - kTipShadow - w);
    return {x, y, w};
}

void drawTip(cairo_t* cr, Looks& looks, const std::string& text, double w) {
    paint::roundedRect(cr, kTipShadow, kTipShadow, w, kTipHeight, kTipHeight / 2);
    paint::setColour(cr, kBlack, kShadowAlpha);
    cairo_fill(cr);
    paint::roundedRect(cr, 0, 0, w, kTipHeight, kTipHeight / 2);
    cairo_pattern_t* edge = paint::bevel(0, 0, w, kTipHeight);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
    paint::roundedRect(cr, kTipRim, kTipRim, w - 2 * kTipRim, kTipHeight - 2 * kTipRim,
                       kTipHeight / 2 - kTipRim);
    paint::setColour(cr, kTipFace);
    cairo_fill(cr);
    // The middle of the capitals on the middle of the tip.
    looks.lettering().draw(cr, text, tipLettering(), w / 2, kTipHeight / 2 + 0.365 * kTooltipTextSize);
}

void hideTooltip(player::Stage* stage) {
    if (!stage) return;
    if (auto* tip = dynamic_cast<player::Clip*>(stage->root().attachedAt(movie::names::TooltipDepth)))
        tip->removeMovieClip();
}

player::ClipPtr makeTip(const LooksPtr& looks, const std::string& text, const player::Button& owner) {
    LetteringBox& lettering = looks->lettering();
    const double size = lettering.fittedSize(text, tipLettering());
    const TipBox box = placeTip(owner.stageTransform().apply(owner.hitArea().bounds()),
                                lettering.width(text, size) + 2 * kTipPadding);
    // A clip attached now spends the next tick on its first frame: its last frame comes with the wait's
    // last tick.
    const int frames = kTooltipDelayFrames;
    auto clip = std::make_shared<player::Clip>(frames);
    clip->setScript(frames, [](player::Clip& self) { self.stop(); });
    const player::Rect bounds{0, 0, box.w + kTipShadow, kTipHeight + kTipShadow};
    const double w = box.w;
    clip->setDraw([looks, text, w, bounds](player::Canvas& canvas, const player::Clip& self) {
        if (self.currentFrame() < self.totalFrames()) return;
        looks->picture(canvas, "tip|" + text, bounds, [&](cairo_t* cr) { drawTip(cr, *looks, text, w); });
    });
    clip->setOwnBounds(bounds);
    clip->setPosition(box.x, box.y);
    // Any key or press puts it away; so does the pointer once it is off the control, even where the
    // control went away beneath it without a roll-out.
    clip->onKeyDown = [](player::Clip& self, int) { self.removeMovieClip(); };
    clip->onMouseDown = [](player::Clip& self) { self.removeMovieClip(); };
    clip->onMouseMove = [owner = owner.weak_from_this()](player::Clip& self) {
        player::Stage* stage = self.stage();
        const auto control = owner.lock();
        if (!stage || !control || stage->buttonAt(stage->mousePosition()) != control.get())
            self.removeMovieClip();
    };
    return clip;
}

} // namespace

void giveTooltip(player::Button& button, const LooksPtr& looks, std::string text) {
    button.onRollOver = [looks, text = std::move(text)](player::Button& self) {
        player::Stage* stage = self.stage();
        if (!stage) return;
        stage->root().attach(makeTip(looks, text, self), movie::names::TooltipName,
                             movie::names::TooltipDepth);
    };
    button.onRollOut = [](player::Button& self) { hideTooltip(self.stage()); };
    button.onPress = [](player::Button& self) { hideTooltip(self.stage()); };
}

} // namespace presentation
