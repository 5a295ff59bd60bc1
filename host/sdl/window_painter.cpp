// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_painter.hpp"

#include <cairo.h>

namespace tarvel::host {

namespace {

// Cairo's 32-bit pixels: alpha (unused by the window), red, green, blue from the high byte down.
bool laidOutAsCairo(const SDL_Surface* surface) {
    // The masks must match Cairo's ARGB32 layout exactly, the surface must need no locking, and
    // rows must be whole pixels, or Cairo cannot use the window's pixels as its own image.
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu && !SDL_MUSTLOCK(surface) && surface->pixels && surface->pitch % 4 == 0;
}

} // namespace

void WindowPainter::preparePicture(SDL_Surface* target, const PixelRect& player) {
    // Drawing in place is only possible when the whole player area lies within the window surface.
    const bool inside = player.left >= 0 && player.top >= 0 && player.left + player.width <= target->w &&
                        player.top + player.height <= target->h;
    // SDL can hand back a different surface or pixel buffer after a resize, so the picture is
    // reused only while every recorded property and the player area are unchanged.
    if (picture_ && target == target_ && target->pixels == targetPixels_ && target->w == targetWidth_ &&
        target->h == targetHeight_ && target->pitch == targetPitch_ && player == player_)
        return;
    target_ = target;
    targetPixels_ = target->pixels;
    targetWidth_ = target->w;
    targetHeight_ = target->h;
    targetPitch_ = target->pitch;
    player_ = player;
    // A new picture has nothing drawn in it yet, so the next paint must fill the whole window.
    windowStale_ = true;
    // Drawing in place saves copying every changed pixel once more, which costs as much as drawing it.
    inWindow_ = inside && laidOutAsCairo(target);
    if (inWindow_) {
        // The picture starts at the player's corner inside the window's pixels: with top 10, left
        // 20 and pitch 4000, that is byte 10 × 4000 + 20 × 4 = 40080.
        unsigned char* corner = static_cast<unsigned char*>(target->pixels) +
                                static_cast<std::ptrdiff_t>(player.top) * target->pitch + player.left * 4;
        // The Cairo surface only points at the window's pixels; its stride is the window's pitch,
        // so each row of the picture lands on the right row of the window.
        picture_.reset(cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_ARGB32, player.width,
                                                           player.height, target->pitch));
    } else {
        picture_ = player::makeImage(player.width, player.height);
    }
}

void WindowPainter::fillAroundPlayer(SDL_Surface* target, const PixelRect& player, std::uint32_t colour) {
    // The 0xRRGGBB colour is split into bytes, so 0xF0F0F0 becomes 240, 240, 240, then mapped to
    // the surface's own pixel format.
    const Uint32 grey = SDL_MapRGB(target->format, static_cast<Uint8>(colour >> 16),
                                   static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour));
    // Top and bottom strips span the full width; the left and right strips cover only the player's
    // rows. A player at (0, 0, 640, 600) in an 800 × 600 window leaves only the right strip, 160 ×
    // 600.
    const SDL_Rect around[] = {
        {0, 0, target->w, player.top},
        {0, player.top + player.height, target->w, target->h - player.top - player.height},
        {0, player.top, player.left, player.height},
        {player.left + player.width, player.top, target->w - player.left - player.width, player.height},
    };
    // Strips are empty, or negative, where the player reaches an edge or goes past it, and those
    // are skipped.
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, grey);
}

void WindowPainter::paint(const PixelRect& player, std::uint32_t around) {
    if (player.width <= 0 || player.height <= 0) return;
    // A new background colour means the whole window has to be drawn again.
    if (around != around_) {
        around_ = around;
        windowStale_ = true;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    preparePicture(target, player);
    if (cairo_surface_status(picture_.get()) != CAIRO_STATUS_SUCCESS) return;

    if (windowStale_) {
        // The whole window: its background and all of the movie. Pixels drawn in the window may have
        // been lost with it, so the movie is drawn whole again; a picture of its own is kept and copied.
        fillAroundPlayer(target, player, around);
        if (inWindow_)
            renderer_.render(stage_, picture_.get());
        else
            renderer_.renderIfChanged(stage_, picture_.get());
        // Cairo may still be holding drawing back, so it is flushed before SDL reads the pixels.
        cairo_surface_flush(picture_.get());
        if (!inWindow_) {
            // The SDL surface reads Cairo's pixels where they lie; with blending off, the blit
            // copies them and the alpha byte plays no part.
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
                cairo_image_surface_get_data(picture_.get()), player.width, player.height, 32,
                cairo_image_surface_get_stride(picture_.get()), SDL_PIXELFORMAT_ARGB8888);
            // The window stays stale, so the next paint tries the whole window again.
            if (!source) return;
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_Rect where{player.left, player.top, player.width, player.height};
            SDL_BlitSurface(source, nullptr, target, &where);
            SDL_FreeSurface(source);
        }
        // The window counts as up to date only once the display has actually taken the update.
        if (SDL_UpdateWindowSurface(window_) == 0) windowStale_ = false;
        return;
    }

    // When nothing has changed, nothing is sent to the display.
    if (!renderer_.renderIfChanged(stage_, picture_.get())) return;
    cairo_surface_flush(picture_.get());
    SDL_Surface* source = nullptr;
    if (!inWindow_) {
        source = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(picture_.get()), player.width, player.height, 32,
            cairo_image_surface_get_stride(picture_.get()), SDL_PIXELFORMAT_ARGB8888);
        if (!source) {
            // The changed areas cannot be copied now, so the next paint redraws and sends the
            // whole window.
            windowStale_ = true;
            return;
        }
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    }
    // Only the areas the movie drew again go on to the display.
    rects_.clear();
    for (const player::PixelArea& area : renderer_.repainted()) {
        // Repainted areas are measured from the picture's corner and are moved by the player's
        // position to land in the window.
        SDL_Rect to{player.left + area.x, player.top + area.y, area.width, area.height};
        rects_.push_back(to);
        // When drawing in place, the pixels are already in the window, and only the rectangles are
        // passed on for the update.
        if (source) {
            SDL_Rect from{area.x, area.y, area.width, area.height};
            SDL_BlitSurface(source, &from, target, &to);
        }
    }
    if (source) SDL_FreeSurface(source);
    // If the partial update fails, the next paint sends the whole window.
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0)
        windowStale_ = true;
}

} // namespace tarvel::host
