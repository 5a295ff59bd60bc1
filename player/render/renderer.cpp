// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/render/renderer.hpp"

#include "player/colour.hpp"
#include "player/render/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace player {

namespace {

// Pictures land on whole pixels within half a pixel of their vector place, and edges blend into the
// pixel beyond: an area drawn again reaches this many pixels past the extent of what changed.
constexpr int kDamageMargin = 2;

// The whole pixels a rectangle (device coordinates) touches, and `margin` more on each side.
cairo_rectangle_int_t pixelsTouched(double left, double top, double right, double bottom, int margin) {
    auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    const int l = toInt(std::floor(left)) - margin, t = toInt(std::floor(top)) - margin;
    const int r = toInt(std::ceil(right)) + margin, b = toInt(std::ceil(bottom)) + margin;
    return {l, t, r - l, b - t};
}

// Damaged areas are drawn a batch at a time: rows within this many pixels of the batch's first, and
// about this many pixels in all (a megabyte), which the processor's cache holds while the batch is drawn.
constexpr int kBatchRows = 64;
constexpr long kBatchPixels = 48 * 1024;

// A rectangle (user coordinates) in device coordinates under `m`, which only scales and moves.
Rect inDevice(const cairo_matrix_t& m, const Rect& r) {
    double l = r.x, t = r.y, rr = r.x + r.w, b = r.y + r.h;
    cairo_matrix_transform_point(&m, &l, &t);
    cairo_matrix_transform_point(&m, &rr, &b);
    return {std::min(l, rr), std::min(t, b), std::abs(rr - l), std::abs(b - t)};
}

// The whole pixels a rectangle (user coordinates under `m`) can colour.
cairo_rectangle_int_t deviceReach(const cairo_matrix_t& m, const Rect& r) {
    const Rect d = inDevice(m, r);
    return pixelsTouched(d.x, d.y, d.x + d.w, d.y + d.h, kDamageMargin);
}

// The whole pixels inside a rectangle (user coordinates under `m`).
cairo_rectangle_int_t devicePixelsInside(const cairo_matrix_t& m, const Rect& r) {
    const Rect d = inDevice(m, r);
    auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    const int l = toInt(std::ceil(d.x)), t = toInt(std::ceil(d.y));
    const int rr = toInt(std::floor(d.x + d.w)), b = toInt(std::floor(d.y + d.h));
    return {l, t, std::max(0, rr - l), std::max(0, b - t)};
}

cairo_rectangle_int_t united(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.width, b.x + b.width), bt = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, bt - t};
}

bool overlap(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Rectangles that overlap become the one rectangle around both, until none overlap; they end sorted
// from the top down. Cutting them into the exact union instead would cut a row of pictures of different
// heights into many strips, each then copied on its own.
void mergeOverlapping(std::vector<cairo_rectangle_int_t>& areas) {
    auto byTop = [](const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    };
    for (bool merged = true; merged;) {
        merged = false;
        std::sort(areas.begin(), areas.end(), byTop);
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size() && areas[j].y < areas[i].y + areas[i].height;) {
                if (!overlap(areas[i], areas[j])) {
                    ++j;
                    continue;
                }
                areas[i] = united(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true; // the grown rectangle may now overlap one before it
            }
    }
}

} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

SurfacePtr makeImage(int width, int height) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    std::uint32_t a = argb >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255, ((argb >> shift) & 0xFF) * 255 / a);
    };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

bool Renderer::renderIfChanged(Stage& stage, cairo_surface_t* surface) {
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    if (stage.revision() == lastRevision_ && width == lastWidth_ && height == lastHeight_) return false;
    Stage::Damage damage = stage.takeDamage();
    if (damage.everything || width != lastWidth_ || height != lastHeight_) {
        render(stage, surface);
        return true;
    }
    lastRevision_ = stage.revision();
    const Transform view = Stage::fitInView(width, height);
    damaged_.clear();
    for (const Rect& area : damage.areas) {
        const Rect inImage = view.apply(area);
        cairo_rectangle_int_t pixels =
            pixelsTouched(inImage.x, inImage.y, inImage.x + inImage.w, inImage.y + inImage.h, kDamageMargin);
        const int left = std::max(pixels.x, 0), top = std::max(pixels.y, 0);
        const int right = std::min(pixels.x + pixels.width, width),
                  bottom = std::min(pixels.y + pixels.height, height);
        if (right > left && bottom > top) damaged_.push_back({left, top, right - left, bottom - top});
    }
    mergeOverlapping(damaged_);
    repainted_.clear();
    for (const cairo_rectangle_int_t& r : damaged_)
        repainted_.push_back({r.x, r.y, r.width, r.height});
    if (repainted_.empty()) return false;
    draw(stage, surface, true);
    return true;
}

void Renderer::render(Stage& stage, cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    stage.takeDamage(); // all of it is drawn now
    draw(stage, surface, false);
    lastRevision_ = stage.revision();
    lastWidth_ = width;
    lastHeight_ = height;
    repainted_.assign(1, {0, 0, width, height});
}

void Renderer::draw(Stage& stage, cairo_surface_t* surface, bool only) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const Transform view = Stage::fitInView(width, height);
    // The stage ends on whole pixels: every clip is then made of whole pixels, and pictures are copied
    // the same way whether all of the stage is drawn or a part.
    const int stageLeft = static_cast<int>(std::round(view.tx)),
              stageTop = static_cast<int>(std::round(view.ty));
    const cairo_rectangle_int_t stagePixels{
        stageLeft, stageTop, static_cast<int>(std::round(view.tx + Stage::kWidth * view.sx)) - stageLeft,
        static_cast<int>(std::round(view.ty + Stage::kHeight * view.sy)) - stageTop};
    if (!only) damaged_.clear();
    coveredBy_.assign(damaged_.size(), nullptr);
    if (stage.shown()) {
        // The stage shows: it has a root, and anything that showed or hid it since changed everything.
        const Listed now{&stage, stage.layout(), width, height};
        if (!only || now != listed_) {
            entries_.clear();
            cairo_matrix_t toDevice;
            cairo_matrix_init_translate(&toDevice, view.tx, view.ty);
            cairo_matrix_scale(&toDevice, view.sx, view.sy);
            list(stage.root(), toDevice, only);
            listed_ = only ? now : Listed{};
        }
        if (only) findCovers(stagePixels);
    } else {
        entries_.clear();
        listed_ = Listed{};
    }
    active_.clear();
    for (const Clip* cover : coveredBy_)
        active_.push_back(cover == nullptr);

    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    if (only) {
        for (std::size_t i = 0; i < damaged_.size(); ++i)
            if (active_[i])
                cairo_rectangle(cr, damaged_[i].x, damaged_[i].y, damaged_[i].width, damaged_[i].height);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
    }
    if (stage.shown()) {
        cairo_rectangle(cr, stagePixels.x, stagePixels.y, stagePixels.width, stagePixels.height);
        cairo_clip(cr);
        Canvas canvas(cr);
        if (!only) {
            drawEntries(canvas, stage, 0, 0);
        } else {
            // A few rows of damaged areas at a time, from the top down: what the lower drawings of an
            // area leave is still in the processor's cache when the upper ones blend onto it.
            std::size_t first = 0;
            while (first < damaged_.size()) {
                std::size_t last = first;
                long pixels = 0;
                const int top = damaged_[first].y;
                while (last < damaged_.size() &&
                       (last == first || (damaged_[last].y < top + kBatchRows && pixels < kBatchPixels))) {
                    pixels += static_cast<long>(damaged_[last].width) * damaged_[last].height;
                    ++last;
                }
                drawEntries(canvas, stage, first, last);
                first = last;
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
    ++framesDrawn_;
}

std::size_t Renderer::list(const DisplayObject& object, const cairo_matrix_t& outside, bool only) {
    if (!object.visible()) return 0;
    const Transform& t = object.transform();
    if (t.sx == 0 || t.sy == 0) return 0;
    // The same steps cairo_translate and cairo_scale take, so each drawing gets the matrix a nested
    // drawing would give it.
    cairo_matrix_t toDevice = outside;
    cairo_matrix_translate(&toDevice, t.tx, t.ty);
    cairo_matrix_scale(&toDevice, t.sx, t.sy);
    const std::size_t index = entries_.size();
    entries_.push_back({&object, toDevice, {}, {}, 0, false, {}});
    std::size_t listed = 1;
    bool draws = false;
    Rect own;
    switch (object.kind()) {
    case DisplayObject::Kind::Clip: {
        const auto& clip = static_cast<const Clip&>(object);
        if (clip.draw()) {
            draws = true;
            own = clip.ownDrawnBounds();
        }
        clip.forEachChild([&](const DisplayObject& child) { listed += list(child, toDevice, only); });
        break;
    }
    case DisplayObject::Kind::Button:
        if (Clip* picture = static_cast<const Button&>(object).picture())
            listed += list(*picture, toDevice, only);
        break;
    case DisplayObject::Kind::TextField:
        draws = true;
        own = object.drawnBounds();
        break;
    }
    Entry& entry = entries_[index];
    entry.end = index + listed;
    entry.draws = draws && (!only || !own.empty());
    if (only) {
        // What this drawing and those inside it can colour, to pass over them where nothing changed.
        if (entry.draws) entry.ownReach = entry.reach = deviceReach(toDevice, own);
        if (entry.draws && object.kind() == DisplayObject::Kind::Clip) {
            const Rect& opaque = static_cast<const Clip&>(object).opaqueArea();
            if (!opaque.empty()) entry.opaque = devicePixelsInside(toDevice, opaque);
        }
        for (std::size_t i = index + 1; i < entry.end; i = entries_[i].end)
            entry.reach = united(entry.reach, entries_[i].reach);
    }
    return listed;
}

void Renderer::findCovers(const cairo_rectangle_int_t& stagePixels) {
    for (const Entry& entry : entries_) {
        if (!entry.draws || entry.opaque.width <= 0 || entry.opaque.height <= 0) continue;
        const auto& clip = static_cast<const Clip&>(*entry.object);
        // Only the pixels it covers whatever their rounding: pictures land within half a pixel of their
        // place.
        const cairo_rectangle_int_t& area = entry.opaque;
        const int left = std::max(area.x + 1, stagePixels.x), top = std::max(area.y + 1, stagePixels.y);
        const int right = std::min(area.x + area.width - 1, stagePixels.x + stagePixels.width);
        const int bottom = std::min(area.y + area.height - 1, stagePixels.y + stagePixels.height);
        for (std::size_t i = 0; i < damaged_.size(); ++i) {
            const cairo_rectangle_int_t& r = damaged_[i];
            if (r.x >= left && r.y >= top && r.x + r.width <= right && r.y + r.height <= bottom)
                coveredBy_[i] = &clip; // the last in drawing order counts
        }
    }
}

void Renderer::drawEntries(Canvas& canvas, const Stage& stage, std::size_t first, std::size_t last) {
    const bool only = first < last;
    cairo_rectangle_int_t extent{};
    for (std::size_t i = first; i < last; ++i)
        extent = united(extent, damaged_[i]);
    cairo_t* cr = canvas.cr();
    for (std::size_t i = 0; i < entries_.size();) {
        const Entry& entry = entries_[i];
        if (only && (!overlap(extent, entry.reach) || !reachesDamage(entry.reach, first, last))) {
            i = entry.end; // nothing in it reaches these areas
            continue;
        }
        ++i;
        if (!entry.draws) continue;
        const DisplayObject& object = *entry.object;
        if (only && object.kind() == DisplayObject::Kind::Clip &&
            !static_cast<const Clip&>(object).opaqueArea().empty())
            uncover(static_cast<const Clip&>(object), first, last);
        cairo_save(cr);
        if (!only || clipToDamage(cr, entry.ownReach, first, last)) {
            cairo_set_matrix(cr, &entry.matrix);
            if (object.kind() == DisplayObject::Kind::TextField) {
                drawTextField(canvas, static_cast<const TextField&>(object), stage);
            } else {
                const auto& clip = static_cast<const Clip&>(object);
                clip.draw()(canvas, clip);
            }
        }
        cairo_restore(cr);
    }
}

bool Renderer::reachesDamage(const cairo_rectangle_int_t& pixels, std::size_t first, std::size_t last) const {
    for (std::size_t i = first; i < last; ++i) {
        const cairo_rectangle_int_t& r = damaged_[i];
        if (r.y >= pixels.y + pixels.height) break; // the areas come from the top down
        if (overlap(r, pixels)) return true;
    }
    return false;
}

void Renderer::uncover(const Clip& clip, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i)
        if (coveredBy_[i] == &clip) active_[i] = true;
}

bool Renderer::clipToDamage(cairo_t* cr, const cairo_rectangle_int_t& reach, std::size_t first,
                            std::size_t last) {
    // Each drawing is clipped to the damaged areas it can reach, not to all of them: the clip of a
    // small picture is then a rectangle or two, which cairo and the picture cache handle at little cost,
    // where a clip of every damaged area would be copied and searched again for each of them. A drawing
    // keeps within its bounds, so the pixels come out as with one clip of all the damage.
    const int right = reach.x + reach.width, bottom = reach.y + reach.height;
    bool any = false;
    for (std::size_t i = first; i < last; ++i) {
        const cairo_rectangle_int_t& r = damaged_[i];
        if (r.y >= bottom) break;  // the areas come from the top down
        if (!active_[i]) continue; // an opaque drawing above covers it
        const int l = std::max(r.x, reach.x), t = std::max(r.y, reach.y);
        const int rr = std::min(r.x + r.width, right), b = std::min(r.y + r.height, bottom);
        if (rr <= l || b <= t) continue;
        cairo_rectangle(cr, l, t, rr - l, b - t);
        any = true;
    }
    if (any) cairo_clip(cr);
    return any;
}

void Renderer::drawTextField(Canvas& canvas, const TextField& field, const Stage& stage) {
    cairo_t* cr = canvas.cr();
    const Rect& box = field.box();
    TextStyle style = field.style();
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    const std::string text = field.text();
    const double pad = 2;
    if (style.shrinkToFit) {
        const double width = canvas.textWidth(text, style);
        if (width > box.w - 2 * pad) style.size *= (box.w - 2 * pad) / width;
    }
    const double baseline = box.y + (box.h + style.size * 0.72) / 2; // the glyphs' body centred in the box
    double anchorX = style.align == TextStyle::Align::Left     ? box.x + pad
                     : style.align == TextStyle::Align::Centre ? box.x + box.w / 2
                                                               : box.x + box.w - pad;
    const bool focused = field.type() == TextField::Type::Input && stage.focus() == &field;
    double left = anchorX;
    if (style.align != TextStyle::Align::Left) {
        double width = canvas.textWidth(text, style);
        left = style.align == TextStyle::Align::Centre ? anchorX - width / 2 : anchorX - width;
    }
    auto offsetOf = [&](int characters) {
        std::u32string all = utf8ToCodePoints(text);
        return canvas.textWidth(codePointsToUtf8(std::u32string_view(all).substr(0, characters)), style);
    };
    if (focused && field.selectionStart() != field.selectionEnd()) {
        double from = left + offsetOf(field.selectionStart()), to = left + offsetOf(field.selectionEnd());
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_rectangle(cr, from, baseline - style.size * 0.85, to - from, style.size * 1.05);
        cairo_fill(cr);
    }
    TextStyle leftAligned = style;
    leftAligned.align = TextStyle::Align::Left;
    canvas.drawText(text, leftAligned, left, baseline);
    if (focused && field.selectionStart() == field.selectionEnd()) {
        double x = std::round(left + offsetOf(field.caret())) + 0.5;
        const ColourChannels rgb = channelsOf(style.colour);
        cairo_set_source_rgb(cr, rgb.red, rgb.green, rgb.blue);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, baseline - style.size * 0.85);
        cairo_line_to(cr, x, baseline + style.size * 0.2);
        cairo_stroke(cr);
    }
}

} // namespace player
