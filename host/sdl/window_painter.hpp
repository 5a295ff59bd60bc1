// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the player's pictures into the window: the movie draws what changed, and only those areas are sent
// to the display; all of the window when it was exposed or changed size. Where the window's own pixels
// are laid out as the movie's picture is (32 bits, red, green and blue from the high byte down), the movie
// draws straight into them; otherwise it draws into a picture of its own, whose changed areas are copied.
#pragma once

#include "host/movie_frames.hpp"
#include "host/platform.hpp"

#include "player/render/renderer.hpp"
#include "player/stage.hpp"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tarvel::host {

class WindowPainter : public WindowPaint {
public:
    WindowPainter(SDL_Window* window, player::Stage& stage) : window_(window), stage_(stage) {}

    // The window's contents were lost or its size changed: the next paint fills all of it.
    void invalidate() { windowStale_ = true; }
    // Draws the movie if it changed and brings the window up to date; `player` is where the player sits,
    // `around` the colour of the rest of the window (0xRRGGBB).
    void paint(const PixelRect& player, std::uint32_t around = kWindowGrey) override;
    bool stale() const override { return windowStale_; }

    // The window's own background, seen only in the column right of the player.
    static constexpr std::uint32_t kWindowGrey = 0xF0F0F0;
    // Whether the movie draws straight into the window's pixels (after the first paint).
    bool drawsInWindow() const { return inWindow_; }

private:
    // Makes the picture the movie draws into, for this window surface and player area.
    void preparePicture(SDL_Surface* target, const PixelRect& player);
    void fillAroundPlayer(SDL_Surface* target, const PixelRect& player, std::uint32_t colour);

    SDL_Window* window_;
    player::Stage& stage_;
    player::Renderer renderer_;
    player::SurfacePtr picture_;
    bool inWindow_ = false;
    // What `picture_` was made for.
    SDL_Surface* target_ = nullptr;
    void* targetPixels_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0, targetPitch_ = 0;
    PixelRect player_;
    std::uint32_t around_ = kWindowGrey;
    bool windowStale_ = true;
    std::vector<SDL_Rect> rects_;
};

} // namespace tarvel::host
