// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/ball_clip.hpp"

#include "movie/names.hpp"
#include "movie/presentation/ball_marks.hpp"
#include "movie/presentation/paint.hpp"

#include <algorithm>
#include <string>

namespace presentation::ball {

namespace {

using player::Clip;

} // namespace

FrameLook lookOf(int frame) {
    if (frame >= plainFrame(1) && frame <= plainFrame(6)) return {frame - plainFrame(1) + 1, 1.0};
    if (frame >= movableFrame(1) && frame <= movableFrame(6)) return {frame - movableFrame(1) + 1, 1.0};
    if (frame >= pulseFrame(1) && frame < pulseFrame(1) + 6 * kPulseLength) {
        const int k = frame - pulseFrame(1);
        return {k / kPulseLength + 1, pulseSize(k % kPulseLength)};
    }
    if (frame >= appearFrame(1) && frame < appearFrame(1) + 6 * kAppearLength) {
        const int k = frame - appearFrame(1);
        return {k / kAppearLength + 1, 0.2 * (k % kAppearLength + 1)};
    }
    if (frame >= vanishFrame(1) && frame < vanishFrame(1) + 6 * kVanishLength) {
        const int k = frame - vanishFrame(1);
        return {k / kVanishLength + 1, 0.8 - 0.2 * (k % kVanishLength)};
    }
    return {};
}

bool optionOn(const player::Clip& clip, const char* option) {
    const player::Clip* top = &clip;
    while (const player::Clip* up = top->parent())
        top = up;
    return top->getVariable(option).toBool();
}

void drawSymbol(const player::Canvas& canvas, Looks& looks, int colour, double size) {
    const double r = kRadius * size;
    looks.picture(canvas, pictureName("symbol", {colour, hundredths(size * 10)}), {-r, -r, 2 * r, 2 * r},
                  [&](cairo_t* cr) { marks::symbol(cr, colour, size); });
}

void drawMoveRing(const player::Canvas& canvas, Looks& looks) {
    const double r = marks::kMoveRingReach;
    looks.picture(canvas, "movering", {-r, -r, 2 * r, 2 * r}, [](cairo_t* cr) { marks::moveRing(cr); });
}

void drawLandingMark(const player::Canvas& canvas, Looks& looks) {
    const double r = marks::kLandingMarkReach;
    looks.picture(canvas, "landing", {-r, -r, 2 * r, 2 * r}, [](cairo_t* cr) { marks::landingMark(cr); });
}

void drawBall(const player::Canvas& canvas, Looks& looks, int colour, double size) {
    // The shadow keeps its centre at (5, 5) whatever the size.
    const double r = kRadius * size;
    const player::Rect bounds{-r, -r, kShadowOffset + 2 * r, kShadowOffset + 2 * r};
    looks.picture(canvas, pictureName("ball", {colour, hundredths(size * 10)}), bounds, [&](cairo_t* cr) {
        paint::shadow(cr, kShadowOffset, kShadowOffset, r);
        paint::ball(cr, ballColours(colour), 0, 0, size);
    });
}

player::ClipPtr make(const LooksPtr& looks) {
    auto clip = movie::cell::makeTimeline(kRadius);

    // What the clip draws: the ball with its shadow below and right of it, and the move ring, which
    // reaches further up and left than the ball. Repaints skip a clip whose bounds miss the area they
    // draw, so the bounds hold all of it.
    const double reach = std::max(kRadius, marks::kMoveRingReach);
    const double extent = reach + kRadius + kShadowOffset;
    clip->setOwnBounds({-reach, -reach, extent, extent});
    clip->setDraw([looks](player::Canvas& canvas, const Clip& self) {
        const int frame = self.currentFrame();
        // With the moves shown, the cells the selected ball can jump to are marked too.
        if (frame == kTargetFrame && optionOn(self, movie::names::ShowMovesOption))
            drawLandingMark(canvas, *looks);
        FrameLook look = lookOf(frame);
        if (!look.colour) return;
        drawBall(canvas, *looks, look.colour, look.size);
        if (frame >= movableFrame(1) && frame <= movableFrame(6) &&
            optionOn(self, movie::names::ShowMovesOption))
            drawMoveRing(canvas, *looks);
        if (optionOn(self, movie::names::SymbolsOption)) drawSymbol(canvas, *looks, look.colour, look.size);
    });
    return clip;
}

} // namespace presentation::ball
