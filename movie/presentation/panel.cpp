// SPDX-License-Identifier: GPL-3.0-or-later
// The panel background, the board tray and the drag area beneath them.
#include "movie/names.hpp"
#include "movie/presentation/clips.hpp"
#include "movie/presentation/paint.hpp"

#include <algorithm>
#include <vector>

namespace presentation {

namespace {

constexpr double kStageWidth = 500, kStageHeight = 375;
constexpr double kPanelRadius = 10, kRim = 2;
constexpr double kTrayFrom = 6, kTrayTo = 364, kTrayRadius = 14;
// The tray's picture reaches from 4 to 366; the panel's face fill starts 2 px inside it.
constexpr player::Rect kPanelFaceBesideTray{364, 10, 126, 355};

void drawPanel(cairo_t* cr) {
    // The stage's white shows only in the corners outside the rounded panel.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kStageWidth, kStageHeight);
    cairo_clip(cr);
    paint::setColour(cr, kWhite);
    cairo_paint(cr);
    paint::bevelledFace(cr, 0, 0, kStageWidth, kStageHeight, kPanelRadius, kRim, true);
    cairo_restore(cr);
}

void drawTray(cairo_t* cr) {
    // The panel's face surrounds the tray, so the picture can carry it and be copied without blending.
    paint::setColour(cr, kFace);
    cairo_paint(cr);
    const double size = kTrayTo - kTrayFrom;
    paint::bevelledFace(cr, kTrayFrom, kTrayFrom, size, size, kTrayRadius, kRim, false);
}

// A flat face framed by a rim, as pictures of four strips along the sides and a fill of the face
// between them: a fraction of the bytes that one picture of the whole would move every frame. The
// strips overlap each other and the face, so that no pixel is left between them. Strips whose outer
// edge may fall inside a pixel (the stage's own edge, in a window of another shape) are blended
// rather than copied, so that pixel takes its share of the rim.
void framed(Looks& looks, const player::Canvas& canvas, const char* name, player::Rect outer, double band,
            const std::vector<player::Rect>& face, bool edgeOnWhite,
            const std::function<void(cairo_t*)>& draw) {
    if (!looks.caching) {
        draw(canvas.cr());
        return;
    }
    constexpr double kOverlap = 4;
    const player::Rect strips[] = {
        {outer.x, outer.y, outer.w, band},
        {outer.x, outer.y + outer.h - band, outer.w, band},
        {outer.x, outer.y + band - kOverlap, band, outer.h - 2 * band + 2 * kOverlap},
        {outer.x + outer.w - band, outer.y + band - kOverlap, band, outer.h - 2 * band + 2 * kOverlap},
    };
    for (long side = 0; side < 4; ++side)
        looks.picture(canvas, pictureName(name, {side}), strips[side], draw, !edgeOnWhite);
    for (const player::Rect& part : face)
        looks.fill(canvas, part, kFace);
}

// The face of the tray less the square of a visible board above it: the board's picture is opaque
// and reaches past its own square, so the face beneath it would only be drawn over.
std::vector<player::Rect> trayFaceAround(const Looks& looks, const player::Clip& tray, player::Rect face) {
    constexpr double kOverlap = 2;
    const player::Clip* stage = tray.parent();
    const player::DisplayObject* board = stage ? stage->attachedAt(movie::names::BoardDepth) : nullptr;
    if (!board || !board->visible() || !looks.isBoard(board)) return {face};
    const player::Rect onStage = board->transform().apply(board->contentBounds());
    const player::Point a = tray.transform().invert({onStage.x, onStage.y});
    const player::Point b = tray.transform().invert({onStage.x + onStage.w, onStage.y + onStage.h});
    const double left = std::max(a.x, face.x), top = std::max(a.y, face.y);
    const double right = std::min(b.x, face.x + face.w), bottom = std::min(b.y, face.y + face.h);
    if (right <= left || bottom <= top) return {face};
    std::vector<player::Rect> parts{
        {face.x, face.y, face.w, top - face.y},
        {face.x, bottom, face.w, face.y + face.h - bottom},
        // Each part fills only its whole pixels: the sides reach into the top and bottom parts so
        // that no row between them is left out.
        {face.x, top - kOverlap, left - face.x, bottom - top + 2 * kOverlap},
        {right, top - kOverlap, face.x + face.w - right, bottom - top + 2 * kOverlap},
    };
    std::erase_if(parts, [](const player::Rect& r) { return r.empty(); });
    return parts;
}

player::ClipPtr still(player::DrawFn draw, player::Rect bounds) {
    auto clip = std::make_shared<player::Clip>(1);
    clip->setDraw(std::move(draw));
    clip->setOwnBounds(bounds);
    return clip;
}

} // namespace

player::ClipPtr makePanelBackground(const LooksPtr& looks) {
    const player::Rect bounds{0, 0, kStageWidth, kStageHeight};
    return still(
        [looks, bounds](player::Canvas& canvas, const player::Clip&) {
            // The tray stands on the panel for the whole run and its picture covers its square
            // whole, so the panel's face is filled only to the right of it.
            framed(*looks, canvas, "panel", bounds, kPanelRadius + 4, {kPanelFaceBesideTray}, true,
                   drawPanel);
        },
        bounds);
}

player::ClipPtr makeBoardTray(const LooksPtr& looks) {
    const player::Rect bounds{kTrayFrom - kRim, kTrayFrom - kRim, kTrayTo - kTrayFrom + 2 * kRim,
                              kTrayTo - kTrayFrom + 2 * kRim};
    return still(
        [looks, bounds](player::Canvas& canvas, const player::Clip& self) {
            const double inner = kTrayFrom + kTrayRadius, size = kTrayTo - kTrayRadius - inner;
            framed(*looks, canvas, "tray", bounds, kTrayRadius + 6,
                   trayFaceAround(*looks, self, {inner, inner, size, size}), false, [&](cairo_t* cr) {
                       cairo_save(cr);
                       cairo_rectangle(cr, bounds.x, bounds.y, bounds.w, bounds.h);
                       cairo_clip(cr);
                       drawTray(cr);
                       cairo_restore(cr);
                   });
        },
        {kTrayFrom, kTrayFrom, kTrayTo - kTrayFrom, kTrayTo - kTrayFrom});
}

player::ClipPtr makeDragArea(const LooksPtr&) {
    // A black block that the panel background hides; it only carries the movie's mouse listeners.
    const player::Rect block{-26, -70, 52, 140};
    auto clip = still(
        [block](player::Canvas& canvas, const player::Clip&) {
            cairo_t* cr = canvas.cr();
            paint::setColour(cr, kBlack);
            cairo_rectangle(cr, block.x, block.y, block.w, block.h);
            cairo_fill(cr);
        },
        block);
    // Its listeners hear every press, move and release over the whole movie, not only over itself.
    clip->onMouseDown = [](player::Clip& self) { self.root().call(movie::names::DragPress); };
    clip->onMouseMove = [](player::Clip& self) { self.root().call(movie::names::DragMove); };
    clip->onMouseUp = [](player::Clip& self) { self.root().call(movie::names::DragRelease); };
    return clip;
}

} // namespace presentation
