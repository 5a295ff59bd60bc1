#include "player/render/renderer.hpp"

#include "player/render/canvas.hpp"

#include <algorithm>

namespace player {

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
    render(stage, surface);
    return true;
}

void Renderer::render(Stage& stage, cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (stage.shown()) {
        double scale = std::min(width / Stage::kWidth, height / Stage::kHeight);
        cairo_translate(cr, (width - Stage::kWidth * scale) / 2, (height - Stage::kHeight * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, Stage::kWidth, Stage::kHeight);
        cairo_clip(cr);
        Canvas canvas(cr);
        drawObject(canvas, stage.root(), stage);
    }
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
    lastRevision_ = stage.revision();
    lastWidth_ = width;
    lastHeight_ = height;
    ++framesDrawn_;
}

void Renderer::drawObject(Canvas& canvas, const DisplayObject& object, const Stage& stage) {
    if (!object.visible()) return;
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    const Transform& t = object.transform();
    cairo_translate(cr, t.tx, t.ty);
    if (t.sx == 0 || t.sy == 0) {
        cairo_restore(cr);
        return;
    }
    cairo_scale(cr, t.sx, t.sy);
    switch (object.kind()) {
    case DisplayObject::Kind::Clip: {
        const auto& clip = static_cast<const Clip&>(object);
        if (clip.draw()) {
            cairo_save(cr);
            clip.draw()(canvas, clip);
            cairo_restore(cr);
        }
        for (const auto& child : clip.children())
            drawObject(canvas, *child, stage);
        break;
    }
    case DisplayObject::Kind::Button:
        if (Clip* picture = static_cast<const Button&>(object).picture()) drawObject(canvas, *picture, stage);
        break;
    case DisplayObject::Kind::TextField:
        drawTextField(canvas, static_cast<const TextField&>(object), stage);
        break;
    }
    cairo_restore(cr);
}

void Renderer::drawTextField(Canvas& canvas, const TextField& field, const Stage& stage) {
    cairo_t* cr = canvas.cr();
    const Rect& box = field.box();
    const TextStyle& style = field.style();
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    const std::string text = field.text();
    const double baseline = box.y + (box.h + style.size * 0.72) / 2; // the glyphs' body centred in the box
    const double pad = 2;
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
        cairo_set_source_rgb(cr, ((style.colour >> 16) & 0xFF) / 255.0, ((style.colour >> 8) & 0xFF) / 255.0,
                             (style.colour & 0xFF) / 255.0);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, baseline - style.size * 0.85);
        cairo_line_to(cr, x, baseline + style.size * 0.2);
        cairo_stroke(cr);
    }
}

} // namespace player
