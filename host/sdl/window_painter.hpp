// Puts the player's pictures into the window: the movie draws what changed into a picture of the player's
// size, and only those areas are copied into the window and sent to the display; all of the window when it
// was exposed or changed size.
#pragma once

#include "host/platform.hpp"

#include "player/render/renderer.hpp"
#include "player/stage.hpp"

#include <SDL.h>

#include <vector>

namespace tarvel::host {

class WindowPainter {
public:
    WindowPainter(SDL_Window* window, player::Stage& stage) : window_(window), stage_(stage) {}

    // The window's contents were lost or its size changed: the next paint fills all of it.
    void invalidate() { windowStale_ = true; }
    // Draws the movie if it changed and brings the window up to date; `player` is where the player sits.
    void paint(const PixelRect& player);

private:
    SDL_Window* window_;
    player::Stage& stage_;
    player::Renderer renderer_;
    player::SurfacePtr picture_;
    bool windowStale_ = true;
    std::vector<SDL_Rect> rects_;
};

} // namespace tarvel::host
