// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/render/canvas.hpp"

#include "player/colour.hpp"

#include <cmath>
#include <memory>
#include <pango/pangocairo.h>

namespace player {

namespace {

// Releases the layout's GObject reference when the owning pointer goes away.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Builds a layout from the style's family, weight and absolute size in Pango units. The text
// length is passed explicitly, so the view need not end in a NUL.
LayoutPtr makeLayout(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    // Pango keeps its own copy of the description, so it can be freed at once.
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

} // namespace

// Maps a unit step along x into device space and takes its length. Under a scale of 2, (1,0)
// becomes (2,0) and the result is 2.
double Canvas::pixelScale() const {
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr_, &dx, &dy);
    return std::hypot(dx, dy);
}

double Canvas::textWidth(std::string_view utf8, const TextStyle& style) const {
    LayoutPtr layout = makeLayout(cr_, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // The logical width is in Pango units, so it is divided by PANGO_SCALE.
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double Canvas::drawText(std::string_view utf8, const TextStyle& style, double x, double baselineY) const {
    LayoutPtr layout = makeLayout(cr_, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    // The alignment chooses the left edge. For example, centring at x 100 with a width of 40
    // starts the text at 80.
    double left = style.align == TextStyle::Align::Left     ? x
                  : style.align == TextStyle::Align::Centre ? x - width / 2
                                                            : x - width;
    // Save and restore keep the colour change from leaking into the caller's drawing.
    cairo_save(cr_);
    const ColourChannels rgb = channelsOf(style.colour);
    cairo_set_source_rgb(cr_, rgb.red, rgb.green, rgb.blue);
    // A layout is drawn from its top-left corner. Subtracting the layout's baseline offset puts
    // the baseline on baselineY.
    cairo_move_to(cr_, left, baselineY - baseline);
    pango_cairo_show_layout(cr_, layout.get());
    cairo_restore(cr_);
    return width;
}

} // namespace player
