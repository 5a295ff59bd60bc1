// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame costs as the program makes it: the clock's tick, the drawing of what changed into an SDL
// window surface (straight into its pixels, as the painter does wherever their layout allows) and the
// update of those rectangles, through the program's own WindowPainter, at 1024 x 768 (the player 1023 x
// 768, as the program's window has it). One ball pulsing on a still board (a selected ball), and all 121
// balls of the largest board pulsing with a round button pulsing under the pointer (the worst frame), each
// against a full-window present measured in the same run: a whole picture of the player, drawn once,
// copied into the window with the grey beside it and sent, as a program that does not track what changed
// presents every frame. SDL's dummy video driver gives a window surface in memory.
// `--size=WxH` measures another window size (the player one pixel narrower, as in a window), and
// `--full-screen` a full screen of that size (the largest 4:3 player, centred, the stage's grey around it).
// The peak resident memory of the run is printed at the end.
#include "host/sdl/window_painter.hpp"
#include "host/size_steps.hpp"
#include "median_keeper.hpp"
#include "stage_fixture.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window measured; set once from the command line before anything is drawn.
int windowWidth = 1024, windowHeight = 768;
tarvel::host::PixelRect playerArea{0, 0, windowWidth - 1, windowHeight};
std::uint32_t aroundColour = tarvel::host::WindowPainter::kWindowGrey;
constexpr double kFramesPerSecond = 25;

struct Window {
    SDL_Window* window = SDL_CreateWindow("frame bench", 0, 0, windowWidth, windowHeight, SDL_WINDOW_HIDDEN);
    ~Window() {
        if (window) SDL_DestroyWindow(window);
    }
};

// The fixture places the panel's clips without the game's flow, which stops them where the game shows them
// still: stop them all, as an idle game has them.
void stopAll(player::Clip& clip) {
    clip.stop();
    for (const auto& child : clip.children())
        if (child->kind() == player::DisplayObject::Kind::Clip) stopAll(static_cast<player::Clip&>(*child));
}

// The 11 x 11 board with a ball in every cell, `pulsing` of them in a selection pulse, each at its own place
// of it; the others still.
struct Board {
    presentation::testing::StageFixture f;
    Window w;
    std::unique_ptr<tarvel::host::WindowPainter> painter;

    explicit Board(int pulsing, bool pointerOnButton) {
        f.stage.setViewSize(playerArea.width, playerArea.height);
        f.attachBoard(3);
        stopAll(f.root());
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c) {
                player::Clip& cell = f.cell(r, c);
                const int n = r * 11 + c, colour = (r * 5 + c * 3) % 6 + 1;
                if (n < pulsing)
                    cell.gotoAndPlay(cell.frameOfLabel("sp" + std::to_string(colour)) + n % 16);
                else
                    cell.gotoAndStop(cell.frameOfLabel("d" + std::to_string(colour)));
            }
        if (pointerOnButton) f.stage.mouseMove({463.75, 11.75});
        painter = std::make_unique<tarvel::host::WindowPainter>(w.window, f.stage);
        for (int i = 0; i < 32; ++i)
            frame(); // every picture drawn once
    }
    void frame() {
        f.stage.tick();
        painter->paint(playerArea, aroundColour);
    }
};

// The baseline: a whole picture of the player, drawn once, copied into the window with the window's
// background around it and sent, as a program that does not track what changed presents every frame.
class FullWindowPresent {
public:
    FullWindowPresent(SDL_Window* window, player::Stage& stage)
        : window_(window), picture_(player::makeImage(playerArea.width, playerArea.height)) {
        player::Renderer().render(stage, picture_.get());
        cairo_surface_flush(picture_.get());
        source_ = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(picture_.get()), playerArea.width, playerArea.height, 32,
            cairo_image_surface_get_stride(picture_.get()), SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    }
    ~FullWindowPresent() { SDL_FreeSurface(source_); }
    void present() {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        SDL_FillRect(target, nullptr,
                     SDL_MapRGB(target->format, static_cast<Uint8>(aroundColour >> 16),
                                static_cast<Uint8>(aroundColour >> 8), static_cast<Uint8>(aroundColour)));
        SDL_Rect where{playerArea.left, playerArea.top, playerArea.width, playerArea.height};
        SDL_BlitSurface(source_, nullptr, target, &where);
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    player::SurfacePtr picture_;
    SDL_Surface* source_ = nullptr;
};

void FullWindowPresentBaseline(benchmark::State& state) {
    Board board(0, false);
    FullWindowPresent present(board.w.window, board.f.stage);
    for (auto _ : state)
        present.present();
}

void OnePulsingBall(benchmark::State& state) {
    Board board(1, false);
    for (auto _ : state)
        board.frame();
}

void WorstFrame(benchmark::State& state) {
    Board board(121, true);

    for (auto _ : state)
        board.frame();
}

void IdleBoard(benchmark::State& state) {
    Board board(0, false);
    for (auto _ : state)
        board.frame();
}

} // namespace

// --present-seconds=N: no benchmarks, but a window on the real display presented whole 25 times a second for
// N seconds: what a program that does not track what changed costs under X (bench/program_cpu.py now measures
// the real program against tarvel_floor_square, a bare program that sends only a ball-sized square).
int presentFor(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Window* window = SDL_CreateWindow("present", 0, 0, windowWidth, windowHeight, SDL_WINDOW_SHOWN);
        presentation::testing::StageFixture f;
        f.stage.setViewSize(playerArea.width, playerArea.height);
        f.attachBoard(1);
        FullWindowPresent present(window, f.stage);
        const Uint64 start = SDL_GetTicks64();
        for (Uint64 frame = 0; frame < static_cast<Uint64>(seconds * kFramesPerSecond); ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            present.present();
            const Uint64 next = start + (frame + 1) * 1000 / static_cast<Uint64>(kFramesPerSecond);
            const Uint64 now = SDL_GetTicks64();
            if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return 0;
}

int main(int argc, char** argv) {
    const std::string presentFlag = "--present-seconds=";
    if (argc == 2 && std::string(argv[1]).rfind(presentFlag, 0) == 0)
        return presentFor(std::stod(std::string(argv[1]).substr(presentFlag.size())));
    // The window's size and kind, taken off the arguments before the benchmark library reads them.
    bool fullScreen = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--size=", 0) == 0) {
            std::sscanf(arg.c_str() + 7, "%dx%d", &windowWidth, &windowHeight);
        } else if (arg == "--full-screen") {
            fullScreen = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    playerArea = fullScreen ? tarvel::host::fullScreenPlayer({windowWidth, windowHeight})
                            : tarvel::host::PixelRect{0, 0, windowWidth - 1, windowHeight};
    if (fullScreen) aroundColour = 0x999999;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_bench: no SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // The machine may be busy with other work: each is repeated and the medians compared.
    auto m = medianTimes({benchmark::RegisterBenchmark("FullWindowPresent", FullWindowPresentBaseline),
                          benchmark::RegisterBenchmark("OnePulsingBall", OnePulsingBall),
                          benchmark::RegisterBenchmark("WorstFrame", WorstFrame),
                          benchmark::RegisterBenchmark("IdleBoard", IdleBoard)},
                         &argc, argv);
    SDL_Quit();

    const double present = m["FullWindowPresent"];
    if (present <= 0) return 0;
    std::printf("\nWhole frames at %d x %d (medians of processor time), against a full-window present "
                "(%.3f ms, %.2f %% of a core at %.0f fps):\n",
                windowWidth, windowHeight, present / 1e6, present / 1e9 * kFramesPerSecond * 100,
                kFramesPerSecond);
    for (const char* name : {"OnePulsingBall", "WorstFrame", "IdleBoard"}) {
        if (!m.count(name)) continue;
        std::printf("  %-16s %8.3f ms  %6.3f x the full-window present  %6.2f %% of a core at %.0f fps\n",
                    name, m[name] / 1e6, m[name] / present, m[name] / 1e9 * kFramesPerSecond * 100,
                    kFramesPerSecond);
    }
    // The most memory the run held at once: every picture cached at this size, and the window's pixels.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) std::printf("  peak resident memory %s\n", line.substr(6).c_str());
    return 0;
}
