// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/screen_looks.hpp"

#include "movie/presentation/paint.hpp"
#include "player/geometry.hpp"

#include <span>

namespace presentation::screen {

namespace {

// The shadow is drawn this far down and to the right, and the panel shrinks by the same amount so
// that panel and shadow together fill exactly w x h.
constexpr double kShadowOffset = 5;
constexpr double kCornerRadius = 10;
constexpr double kRim = 2;
// drawSlot's clip polygons reach twice this width past the outline, so the outer half of the
// stroke is never clipped away.
constexpr double kSlotLine = 1.5;
constexpr Colour kSlotDark = 0x333333, kSlotLight = 0xCCCCCC;

// Strokes the slot's outline in `colour` where it lies inside the polygon `part`.
void strokeSlotPart(cairo_t* cr, double x, double y, double w, double h, std::span<const player::Point> part,
                    Colour colour) {
    // The clip is set between save and restore so it ends with this part, leaving the next part
    // and the caller's drawing unclipped.
    cairo_save(cr);
    // `part` needs at least one point; each caller passes five.
    cairo_move_to(cr, part[0].x, part[0].y);
    for (const player::Point& p : part.subspan(1))
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The corner radius is a quarter of the height, e.g. 7.75 for a slot 31 high.
    paint::roundedRect(cr, x, y, w, h, h / 4);
    paint::setColour(cr, colour);
    cairo_set_line_width(cr, kSlotLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// The shadow is filled first and the face is drawn over it. For 305 x 145 the shadow covers (5, 5,
// 300, 140) and the face covers (0, 0, 300, 140), so only the shadow's lower and right edges stay
// visible.
void drawPanel(cairo_t* cr, double w, double h) {
    const double pw = w - kShadowOffset, ph = h - kShadowOffset;
    paint::roundedRect(cr, kShadowOffset, kShadowOffset, pw, ph, kCornerRadius);
    paint::setColour(cr, kBlack, kShadowAlpha);
    cairo_fill(cr);
    paint::bevelledFace(cr, 0, 0, pw, ph, kCornerRadius, kRim, true);
}

void drawSlot(cairo_t* cr, double x, double y, double w, double h) {
    // A margin of 3 (twice the 1.5 line) keeps every polygon edge away from the stroke except
    // along the shared cut.
    const double margin = 2 * kSlotLine;
    // The outline splits along the two 45-degree cuts from the ends of the slot's middle line to its
    // lower left and upper right corners: the upper left half takes the dark line, the rest the light.
    const player::Point upperLeft[] = {{x - margin, y - margin},
                                       {x + w + margin, y - margin},
                                       {x + w - h / 2, y + h / 2},
                                       {x + h / 2, y + h / 2},
                                       {x - margin, y + h + margin}};
    // This polygon shares the polyline lower left, left cut point, right cut point, upper right
    // with `upperLeft`. The two clips therefore meet without a gap or an overlap, and together
    // they cover the whole outline.
    const player::Point lowerRight[] = {{x - margin, y + h + margin},
                                        {x + h / 2, y + h / 2},
                                        {x + w - h / 2, y + h / 2},
                                        {x + w + margin, y - margin},
                                        {x + w + margin, y + h + margin}};
    // Each half strokes the same rounded outline, so the colour changes only where the clips meet.
    strokeSlotPart(cr, x, y, w, h, upperLeft, kSlotDark);
    strokeSlotPart(cr, x, y, w, h, lowerRight, kSlotLight);
}

player::ClipPtr makeScreenClip(const LooksPtr& looks, std::string key, int frames, double w, double h,
                               FrameDrawing drawing) {
    // The script on frame 1 stops the clip there; other frames are only reached by a goto.
    auto clip = std::make_shared<player::Clip>(frames);
    clip->setScript(1, [](player::Clip& self) { self.stop(); });
    // The same rectangle serves as the clip's bounds and as the area of the cached picture.
    const player::Rect bounds{0, 0, w, h};
    clip->setOwnBounds(bounds);
    // The lambda takes its own copies, and `key` and `drawing` are moved in, so the clip can
    // outlive the caller's arguments. The captured LooksPtr shares ownership of the looks.
    clip->setDraw([looks, key = std::move(key), w, h, bounds,
                   drawing = std::move(drawing)](player::Canvas& canvas, const player::Clip& self) {
        const int frame = self.currentFrame();
        // Each frame gets its own picture name, e.g. "screen|top" on frame 3 gives "screen|top|3",
        // so frames that draw differently do not share a cached picture.
        looks->picture(canvas, key + '|' + std::to_string(frame), bounds, [&](cairo_t* cr) {
            drawPanel(cr, w, h);
            // An empty FrameDrawing leaves just the panel.
            if (drawing) drawing(cr, *looks, frame);
        });
    });
    return clip;
}

void placePill(player::Clip& screen, const LooksPtr& looks, int depth, const PillLook& look,
               const char* function, double x, double y, int first, int last) {
    // Only the function pointer is stored in `make`, so the string it points to must stay alive
    // for as long as the placement can build the button.
    screen.place({.depth = depth,
                  .name = "",
                  .firstFrame = first,
                  .lastFrame = last,
                  .make = [looks, look, function] { return makePillButton(looks, look, callMain(function)); },
                  .x = x,
                  .y = y});
}

void placePillRow(player::Clip& screen, const LooksPtr& looks, int depth, std::vector<RowPill> pills,
                  RowAlign align, double at, double y, double gap, int first, int last) {
    // Starting at -gap leaves n widths plus n - 1 gaps. For widths 60 and 80 with a gap of 10: -10
    // + 70 + 90 = 150.
    double total = -gap;
    for (RowPill& pill : pills) {
        // The computed width replaces any width in the given look. `pills` is a copy, so the
        // caller's vector is unchanged.
        pill.look.width = pillWidthFor(*looks, pill.look.label, kWidestScreenPill);
        total += pill.look.width + gap;
    }
    // Right with at 430 and total 150 starts at x 280, so the row ends at 430. Centre with at 150
    // and total 150 starts at x 75.
    double x = align == RowAlign::Right ? at - total : at - total / 2;
    for (const RowPill& pill : pills) {
        // The pills take depths depth to depth + n - 1, so the caller must keep those depths free.
        placePill(screen, looks, depth++, pill.look, pill.function, x, y, first, last);
        x += pill.look.width + gap;
    }
}

void placeRoundButton(player::Clip& screen, const LooksPtr& looks, int depth, const RoundLook& look,
                      const char* function, double x, double y, double scale, int first, int last) {
    // This works like placePill, with the button scaled equally in both directions.
    screen.place(
        {.depth = depth,
         .name = "",
         .firstFrame = first,
         .lastFrame = last,
         .make = [looks, look, function] { return makeRoundButton(looks, look, callMain(function)); },
         .x = x,
         .y = y,
         .scaleX = scale,
         .scaleY = scale});
}

} // namespace presentation::screen
