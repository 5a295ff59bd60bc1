#include "host/sdl/window_painter.hpp"

#include <cairo.h>

namespace tarvel::host {

namespace {

// The window's own background, seen only in the column right of the player.
constexpr Uint8 kWindowGrey = 0xF0;

} // namespace

void WindowPainter::paint(const PixelRect& player) {
    if (player.width <= 0 || player.height <= 0) return;
    if (!picture_ || cairo_image_surface_get_width(picture_.get()) != player.width ||
        cairo_image_surface_get_height(picture_.get()) != player.height) {
        picture_ = player::makeImage(player.width, player.height);
        windowStale_ = true;
    }
    if (cairo_surface_status(picture_.get()) != CAIRO_STATUS_SUCCESS) return;
    bool drew = renderer_.renderIfChanged(stage_, picture_.get());
    if (!drew && !windowStale_) return;

    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    cairo_surface_flush(picture_.get());
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(picture_.get()), player.width, player.height, 32,
        cairo_image_surface_get_stride(picture_.get()), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (windowStale_) {
        // The whole window: its background and all of the movie.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, kWindowGrey, kWindowGrey, kWindowGrey));
        SDL_Rect where{player.left, player.top, player.width, player.height};
        SDL_BlitSurface(source, nullptr, target, &where);
        SDL_FreeSurface(source);
        if (SDL_UpdateWindowSurface(window_) == 0) windowStale_ = false;
        return;
    }
    // Only the areas the movie drew again go into the window and on to the display.
    rects_.clear();
    for (const player::PixelArea& area : renderer_.repainted()) {
        SDL_Rect from{area.x, area.y, area.width, area.height};
        SDL_Rect to{player.left + area.x, player.top + area.y, area.width, area.height};
        SDL_BlitSurface(source, &from, target, &to);
        rects_.push_back({player.left + area.x, player.top + area.y, area.width, area.height});
    }
    SDL_FreeSurface(source);
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0)
        windowStale_ = true;
}

} // namespace tarvel::host
