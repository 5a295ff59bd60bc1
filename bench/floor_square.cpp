// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the program's cost of one pulsing ball: a bare SDL2 program that does nothing but what
// any program showing a small animation must, through the same X path as the game's window (SDL's window
// surface without acceleration, sent as rectangles). It opens a borderless window of the given size and
// repaints one ball-sized square in another shade 25 times a second, sending only that square, for the
// given number of seconds; events are taken and dropped. bench/program_cpu.py measures it beside the game.
//
// usage: tarvel_floor_square SECONDS [WIDTHxHEIGHT] [SIDE]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvel_floor_square SECONDS [WIDTHxHEIGHT] [SIDE]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    int width = 1024, height = 768;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    // A ball's cell on the 7 x 7 board at 1024 x 768: 45 of the stage's 375 rows.
    const int side = argc > 3 ? std::atoi(argv[3]) : height * 45 / 375;
    constexpr int kFramesPerSecond = 25;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarvel_floor_square: no SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", 0, 0, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
    if (!window) {
        std::fprintf(stderr, "tarvel_floor_square: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 240, 240, 240));
    SDL_UpdateWindowSurface(window);
    const SDL_Rect square{(width - side) / 2, (height - side) / 2, side, side};
    const Uint64 start = SDL_GetTicks64();
    const auto frames = static_cast<Uint64>(seconds * kFramesPerSecond);
    for (Uint64 frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        // A pulse of 16 shades, as a selected ball's.
        const auto shade = static_cast<Uint8>(128 + 8 * (frame % 16));
        surface = SDL_GetWindowSurface(window);
        SDL_FillRect(surface, &square, SDL_MapRGB(surface->format, shade, 32, 32));
        SDL_UpdateWindowSurfaceRects(window, &square, 1);
        const Uint64 next = start + (frame + 1) * 1000 / kFramesPerSecond;
        const Uint64 now = SDL_GetTicks64();
        if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
