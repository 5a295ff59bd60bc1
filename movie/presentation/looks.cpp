#include "movie/presentation/looks.hpp"

#include <string>

namespace presentation {

void Looks::picture(const player::Canvas& canvas, std::string_view key, player::Rect bounds,
                    const std::function<void(cairo_t*)>& draw, bool opaque) {
    if (!caching) {
        draw(canvas.cr());
        return;
    }
    pictures_.paint(
        canvas, key, bounds, [&](const player::Canvas& on) { draw(on.cr()); }, opaque);
}

void Looks::text(const player::Canvas& canvas, std::string_view text, const Lettering& how, double x,
                 double baseline) {
    LetteringBox::Box box = lettering_.bounds(text, how, x, baseline);
    std::string key = "text|" + std::string(text) + '|' + std::to_string(how.size) + '|' +
                      std::to_string(how.colour) + '|' + std::to_string(static_cast<int>(how.style)) + '|' +
                      std::to_string(static_cast<int>(how.anchor)) + '|' + std::to_string(how.slant) + '|' +
                      std::to_string(x) + '|' + std::to_string(baseline);
    picture(canvas, key, {box.x, box.y, box.w, box.h},
            [&](cairo_t* cr) { lettering_.draw(cr, text, how, x, baseline); });
}

} // namespace presentation
