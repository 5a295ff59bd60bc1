// Puts the player's pictures into the window: the movie is drawn into a picture of the player's size only
// when it changed, and the window is filled again from that picture when the movie or the window changed.
#pragma once

#include "host/platform.hpp"

#include "player/render/renderer.hpp"
#include "player/stage.hpp"

#include <SDL.h>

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
};

} // namespace tarvel::host
