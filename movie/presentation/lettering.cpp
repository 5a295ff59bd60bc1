// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/lettering.hpp"

#include "movie/presentation/fonts.hpp"
#include "movie/presentation/paint.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The share of its room a fitted text takes: the outlines drawn on the device land a little wider than
// the measure in the stage's units (by up to 5 % for short words at the smallest size).
constexpr double kFitShare = 0.92;

PangoLayout* layoutFor(PangoContext* context, const std::string& capitals, double size) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* face = pango_font_description_new();
    pango_font_description_set_family(face, fonts::kDisplayFamilies);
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

void LetteringBox::setCatalogue(i18n::CataloguePtr catalogue) {
    catalogue_ = std::move(catalogue);
    widths_.clear();
}

std::string LetteringBox::shown(std::string_view english) const {
    const std::string text(english);
    return i18n::translate(catalogue_.get(), text.c_str());
}

double LetteringBox::width(std::string_view text, double size) {
    return shownWidth(shown(text), size);
}

double LetteringBox::shownWidth(const std::string& text, double size) {
    return measure(text, size).advance;
}

LetteringBox::Measure LetteringBox::measure(const std::string& text, double size) {
    std::string key = std::to_string(size) + '|' + text;
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    PangoLayout* layout = layoutFor(measuring_, capitals(text), size);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double advance = static_cast<double>(logical.width) / PANGO_SCALE;
    const double inkLeft = static_cast<double>(ink.x) / PANGO_SCALE;
    const double inkRight = static_cast<double>(ink.x + ink.width) / PANGO_SCALE;
    // A bold face's first and last letters reach past the advance; centred, the text needs that much on
    // both sides.
    const double overhang = std::max({0.0, -inkLeft, inkRight - advance});
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    const double above = baseline - static_cast<double>(ink.y) / PANGO_SCALE;
    const double below = static_cast<double>(ink.y + ink.height) / PANGO_SCALE - baseline;
    const Measure m{advance, advance + 2 * overhang, std::max(0.0, above), std::max(0.0, below)};
    g_object_unref(layout);
    widths_.emplace(std::move(key), m);
    return m;
}

double LetteringBox::below(std::string_view text, double size) {
    return measure(shown(text), size).below;
}

double LetteringBox::inkHeight(std::string_view text, double size) {
    const Measure m = measure(shown(text), size);
    return m.above + m.below;
}

double LetteringBox::fittedSize(std::string_view text, const Lettering& how) {
    if (how.maxWidth <= 0) return how.size;
    // Unhinted widths grow in proportion to the size, so one measure gives the size that fits; the caption
    // copies stand a pixel out on either side.
    const double w = measure(shown(text), how.size).ink;
    const double room = (how.style == CaptionStyle::Plain ? how.maxWidth : how.maxWidth - 2) * kFitShare;
    return w <= room || w <= 0 ? how.size : how.size * room / w;
}

namespace {

// A text drawn smaller keeps the middle of its capitals where the full size had it.
double fittedBaseline(double baseline, double size, double fitted) {
    return baseline - (size - fitted) * 0.35;
}

} // namespace

LetteringBox::Box LetteringBox::bounds(std::string_view text, const Lettering& how, double x,
                                       double baseline) {
    const double size = fittedSize(text, how);
    baseline = fittedBaseline(baseline, how.size, size);
    const double w = width(text, size);
    const double left = how.anchor == Anchor::Centre ? x - w / 2 : x;
    // The face's capitals and digits stay within a size above and a third below the baseline; the
    // caption copies add a pixel on each side and a slant leans the top over.
    const double lean = std::abs(how.slant) * size;
    return {left - 2 - lean, baseline - size - 2, w + 4 + 2 * lean, size * 1.4 + 4};
}

LetteringBox::Box LetteringBox::drawOnce(cairo_t* cr, const std::string& caps, double size, double x,
                                         double baseline, double slant) {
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
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    g_object_unref(layout);
    g_object_unref(context);
    cairo_restore(cr);
    const double lean = std::abs(slant) * size;
    return {x + static_cast<double>(ink.x) / PANGO_SCALE - lean,
            baseline - ascent + static_cast<double>(ink.y) / PANGO_SCALE,
            static_cast<double>(ink.width) / PANGO_SCALE + 2 * lean,
            static_cast<double>(ink.height) / PANGO_SCALE};
}

namespace {

LetteringBox::Box toDevice(cairo_t* cr, LetteringBox::Box box) {
    double xs[] = {box.x, box.x + box.w, box.x, box.x + box.w};
    double ys[] = {box.y, box.y, box.y + box.h, box.y + box.h};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
    return {*left, *top, *right - *left, *bottom - *top};
}

} // namespace

std::vector<std::string> LetteringBox::breakLines(const std::string& text, double size, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + ' ' + word;
        // A word wider than the line stands alone on it.
        if (!line.empty() && measure(longer, size).ink > width * kFitShare) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double LetteringBox::drawParagraph(cairo_t* cr, std::string_view text, const Lettering& how, double left,
                                   double baseline, double width, double height, double spacing) {
    const std::string words = shown(text);
    // Smaller by a twentieth at a time until the lines fit the height and each line the width.
    double size = how.size;
    std::vector<std::string> lines = breakLines(words, size, width);
    auto fits = [&] {
        // From the top of the first line's capitals to the bottom of the last line's descenders.
        const double lineCount = static_cast<double>(lines.size());
        if ((lineCount - 1) * size * spacing + 1.35 * size > height) return false;
        for (const std::string& line : lines)
            if (measure(line, size).ink > width * kFitShare) return false;
        return true;
    };
    while (!fits() && size > how.size * 0.5) {
        size *= 0.95;
        lines = breakLines(words, size, width);
    }
    Lettering line = how;
    line.size = size;
    line.anchor = Anchor::Left;
    line.maxWidth = 0;
    // The first line's capitals stay where the full size had them.
    double at = baseline - (how.size - size) * 0.8;
    // As for a single line, the room reaches two pixels past the capitals, where accents stand.
    const Box room{left, baseline - how.size - 2, width, height + 2};
    for (const std::string& shownLine : lines) {
        // The paragraph is one text of the catalogue: its first line stands for it.
        drawShown(cr, &shownLine == &lines.front() ? text : std::string_view(), shownLine, line, left, at,
                  room);
        at += size * spacing;
    }
    return static_cast<double>(lines.size()) * size * spacing;
}

void LetteringBox::draw(cairo_t* cr, std::string_view text, const Lettering& how, double x, double baseline) {
    std::optional<Box> room;
    const double size = fittedSize(text, how);
    if (how.maxWidth > 0) {
        const double roomLeft = how.anchor == Anchor::Centre ? x - how.maxWidth / 2 : x;
        const double fitted = fittedBaseline(baseline, how.size, size);
        room = Box{roomLeft, fitted - size - 2, how.maxWidth, size * 1.4 + 4};
    }
    Lettering sized = how;
    sized.size = size;
    drawShown(cr, text, shown(text), sized, x, fittedBaseline(baseline, how.size, size), room);
}

void LetteringBox::drawShown(cairo_t* cr, std::string_view english, const std::string& text,
                             const Lettering& how, double x, double baseline, std::optional<Box> room) {
    const std::string caps = capitals(text);
    const double size = how.size;
    const double fitted = baseline;
    const double left = how.anchor == Anchor::Centre ? x - shownWidth(text, size) / 2 : x;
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
        const Box ink = drawOnce(cr, caps, size, left + copy.dx, fitted + copy.dy, how.slant);
        // The middle copy is the text; the others are its light and shade.
        if (onDrawn && copy.dx == 0 && copy.dy == 0) {
            double across = 0, down = size;
            cairo_user_to_device_distance(cr, &across, &down);
            Drawn drawn{std::string(english), text,  toDevice(cr, ink),
                        std::nullopt,         group, std::hypot(across, down)};
            if (room) drawn.room = toDevice(cr, *room);
            onDrawn(drawn);
        }
    }
}

} // namespace presentation
