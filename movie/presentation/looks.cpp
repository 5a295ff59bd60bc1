// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/presentation/looks.hpp"

#include "player/colour.hpp"

#include <charconv>
#include <string>

namespace presentation {

void Looks::picture(const player::Canvas& canvas, std::string_view key, player::Rect bounds,
                    const std::function<void(cairo_t*)>& draw, bool opaque) {
    // Without the cache the picture is drawn straight onto the canvas on every call; the key is
    // lent to the lettering as its group so onDrawn reports which picture each text belongs to.
    if (!caching) {
        // Texts of one picture are laid out together; the tests of their fit compare them with each other.
        lettering_.group = std::string(key);
        draw(canvas.cr());
        // Cleared afterwards so texts drawn outside any picture report an empty group.
        lettering_.group.clear();
        return;
    }
    // With the cache on, the cache decides whether `draw` runs, and draws on its own canvas rather
    // than the caller's.
    pictures_.paint(
        canvas, key, bounds, [&](const player::Canvas& on) { draw(on.cr()); }, opaque);
}

// Each part is appended as '|' and its decimal digits: prefix "panel" with parts {2} gives
// "panel|2".
std::string pictureName(std::string_view prefix, std::initializer_list<long> parts) {
    std::string name(prefix);
    // 24 chars hold any long in decimal, sign included, so to_chars cannot run out of room.
    char digits[24];
    for (long part : parts) {
        auto end = std::to_chars(digits, digits + sizeof digits, part).ptr;
        name += '|';
        name.append(digits, end);
    }
    return name;
}

void Looks::rememberBoard(const player::ClipPtr& board) {
    // Expired references are dropped before each addition, so the list holds only boards still
    // alive; the same board added twice is kept twice.
    std::erase_if(boards_, [](const player::ClipRef& b) { return b.expired(); });
    boards_.push_back(board);
}

bool Looks::isBoard(const player::DisplayObject* object) const {
    // lock gives null for a destroyed board, which is then never matched.
    for (const player::ClipRef& b : boards_)
        if (auto board = b.lock(); board && board.get() == object) return true;
    return false;
}

void Looks::fill(const player::Canvas& canvas, player::Rect rect, Colour colour) {
    // With the cache on, the fill goes through the cache.
    if (caching) {
        pictures_.fill(canvas, rect, colour);
        return;
    }
    cairo_t* cr = canvas.cr();
    // Save and restore keep the fill's source colour from leaking into what the caller draws next.
    cairo_save(cr);
    const player::ColourChannels rgb = player::channelsOf(colour);
    cairo_set_source_rgb(cr, rgb.red, rgb.green, rgb.blue);
    cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Looks::text(const player::Canvas& canvas, std::string_view text, const Lettering& how, double x,
                 double baseline) {
    // The bounds come from the same lettering that draws, so the cached picture holds all of the
    // ink.
    LetteringBox::Box box = lettering_.bounds(text, how, x, baseline);
    // The key holds the text and every field of `how` and the position, so any change names a new
    // picture; slant goes to ten-thousandths, 0.25 becoming 2500.
    const std::string key =
        pictureName(text, {hundredths(how.size), static_cast<long>(how.colour), static_cast<long>(how.style),
                           static_cast<long>(how.anchor), hundredths(how.slant * 100), hundredths(x),
                           hundredths(baseline), hundredths(how.maxWidth)});
    picture(canvas, key, {box.x, box.y, box.w, box.h},
            [&](cairo_t* cr) { lettering_.draw(cr, text, how, x, baseline); });
}

} // namespace presentation
