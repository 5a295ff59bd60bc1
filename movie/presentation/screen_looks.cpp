#include "movie/presentation/screen_looks.hpp"

#include "movie/presentation/paint.hpp"

namespace presentation::screen {

namespace {

constexpr double kShadowOffset = 5;
constexpr double kCornerRadius = 10;
constexpr double kRim = 2;
constexpr double kSlotLine = 1.5;
constexpr Colour kSlotDark = 0x333333, kSlotLight = 0xCCCCCC;

} // namespace

void drawPanel(cairo_t* cr, double w, double h) {
    const double pw = w - kShadowOffset, ph = h - kShadowOffset;
    paint::roundedRect(cr, kShadowOffset, kShadowOffset, pw, ph, kCornerRadius);
    paint::setColour(cr, kBlack, kShadowAlpha);
    cairo_fill(cr);
    paint::roundedRect(cr, 0, 0, pw, ph, kCornerRadius);
    cairo_pattern_t* rim = paint::bevel(0, 0, pw, ph); // raised: white at the upper left
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    paint::roundedRect(cr, kRim, kRim, pw - 2 * kRim, ph - 2 * kRim, kCornerRadius - kRim);
    paint::setColour(cr, kFace);
    cairo_fill(cr);
}

void drawSlot(cairo_t* cr, double x, double y, double w, double h) {
    const double radius = h / 4;
    const double margin = 2 * kSlotLine;
    // The upper left half of the outline takes the dark line: everything above the two 45-degree
    // cuts from the ends of the slot's middle line to its lower left and upper right corners.
    cairo_save(cr);
    cairo_move_to(cr, x - margin, y - margin);
    cairo_line_to(cr, x + w + margin, y - margin);
    cairo_line_to(cr, x + w - h / 2, y + h / 2);
    cairo_line_to(cr, x + h / 2, y + h / 2);
    cairo_line_to(cr, x - margin, y + h + margin);
    cairo_close_path(cr);
    cairo_clip(cr);
    paint::roundedRect(cr, x, y, w, h, radius);
    paint::setColour(cr, kSlotDark);
    cairo_set_line_width(cr, kSlotLine);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_move_to(cr, x - margin, y + h + margin);
    cairo_line_to(cr, x + h / 2, y + h / 2);
    cairo_line_to(cr, x + w - h / 2, y + h / 2);
    cairo_line_to(cr, x + w + margin, y - margin);
    cairo_line_to(cr, x + w + margin, y + h + margin);
    cairo_close_path(cr);
    cairo_clip(cr);
    paint::roundedRect(cr, x, y, w, h, radius);
    paint::setColour(cr, kSlotLight);
    cairo_set_line_width(cr, kSlotLine);
    cairo_stroke(cr);
    cairo_restore(cr);
}

player::ClipPtr makeScreenClip(const LooksPtr& looks, std::string key, int frames, double w, double h,
                               FrameDrawing drawing) {
    auto clip = std::make_shared<player::Clip>(frames);
    clip->setScript(1, [](player::Clip& self) { self.stop(); });
    const player::Rect bounds{0, 0, w, h};
    clip->setOwnBounds(bounds);
    clip->setDraw([looks, key = std::move(key), w, h, bounds,
                   drawing = std::move(drawing)](player::Canvas& canvas, const player::Clip& self) {
        const int frame = self.currentFrame();
        looks->picture(canvas, key + '|' + std::to_string(frame), bounds, [&](cairo_t* cr) {
            drawPanel(cr, w, h);
            if (drawing) drawing(cr, *looks, frame);
        });
    });
    return clip;
}

void placePill(player::Clip& screen, const LooksPtr& looks, int depth, const PillLook& look,
               const char* function, double x, double y, int first, int last) {
    screen.place({.depth = depth,
                  .name = "",
                  .firstFrame = first,
                  .lastFrame = last,
                  .make = [looks, look, function] { return makePillButton(looks, look, callMain(function)); },
                  .x = x,
                  .y = y});
}

} // namespace presentation::screen
