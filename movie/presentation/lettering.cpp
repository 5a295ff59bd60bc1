// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/lettering.hpp"

#include "movie/presentation/fonts.hpp"
#include "movie/presentation/paint.hpp"

#include <pango/pangocairo.h>

#include <cmath>
#include <span>

namespace presentation {

namespace {

// Unhinted metrics keep a text's width proportional to its size, so that a caption measured once
// lines up at every window size.
cairo_font_options_t* unhinted() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    return options;
}

PangoLayout* layoutFor(PangoContext* context, const std::string& capitals, double size) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* face = pango_font_description_new();
    pango_font_description_set_family(face, fonts::kDisplayFamily);
    pango_font_description_set_weight(face, static_cast<PangoWeight>(fonts::kDisplayWeight));
    pango_font_description_set_absolute_size(face, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, face);
    pango_font_description_free(face);
    pango_layout_set_text(layout, capitals.data(), static_cast<int>(capitals.size()));
    return layout;
}

} // namespace

std::string capitals(std::string_view text) {
    gchar* upper = g_utf8_strup(text.data(), static_cast<gssize>(text.size()));
    std::string out(upper);
    g_free(upper);
    return out;
}

LetteringBox::LetteringBox() {
    measuring_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = unhinted();
    pango_cairo_context_set_font_options(measuring_, options);
    cairo_font_options_destroy(options);
}

LetteringBox::~LetteringBox() {
    g_object_unref(measuring_);
}

double LetteringBox::width(std::string_view text, double size) {
    std::string key = std::to_string(size) + '|' + std::string(text);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    PangoLayout* layout = layoutFor(measuring_, capitals(text), size);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    double w = static_cast<double>(logical.width) / PANGO_SCALE;
    widths_.emplace(std::move(key), w);
    return w;
}

LetteringBox::Box LetteringBox::bounds(std::string_view text, const Lettering& how, double x,
                                       double baseline) {
    const double w = width(text, how.size);
    const double left = how.anchor == Anchor::Centre ? x - w / 2 : x;
    // The face's capitals and digits stay within a size above and a third below the baseline; the
    // caption copies add a pixel on each side and a slant leans the top over.
    const double lean = std::abs(how.slant) * how.size;
    return {left - 2 - lean, baseline - how.size - 2, w + 4 + 2 * lean, how.size * 1.4 + 4};
}

void LetteringBox::drawOnce(cairo_t* cr, const std::string& caps, double size, double x, double baseline,
                            double slant) {
    cairo_save(cr);
    cairo_translate(cr, x, baseline);
    if (slant != 0) {
        cairo_matrix_t lean;
        cairo_matrix_init(&lean, 1, 0, -slant, 1, 0, 0);
        cairo_transform(cr, &lean);
    }
    PangoContext* context = pango_cairo_create_context(cr);
    cairo_font_options_t* options = unhinted();
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* layout = layoutFor(context, caps, size);
    const double ascent = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(cr, 0, -ascent);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    g_object_unref(context);
    cairo_restore(cr);
}

void LetteringBox::draw(cairo_t* cr, std::string_view text, const Lettering& how, double x, double baseline) {
    const std::string caps = capitals(text);
    const double left = how.anchor == Anchor::Centre ? x - width(text, how.size) / 2 : x;
    struct Copy {
        double dx, dy;
        Colour colour;
    };
    // Engraved: light below right, dark above left; embossed the other way round.
    const Copy engraved[] = {{1, 1, kCaptionLight}, {-1, -1, kCaptionDark}, {0, 0, how.colour}};
    const Copy embossed[] = {{-1, -1, kCaptionLight}, {1, 1, kCaptionDark}, {0, 0, how.colour}};
    const Copy plain[] = {{0, 0, how.colour}};
    std::span<const Copy> copies = how.style == CaptionStyle::Engraved   ? std::span<const Copy>(engraved)
                                   : how.style == CaptionStyle::Embossed ? std::span<const Copy>(embossed)
                                                                         : std::span<const Copy>(plain);
    for (const Copy& copy : copies) {
        paint::setColour(cr, copy.colour);
        drawOnce(cr, caps, how.size, left + copy.dx, baseline + copy.dy, how.slant);
    }
}

} // namespace presentation
