#include "host/sdl/message_loop.hpp"

#include "host/sdl/sdl_keys.hpp"
#include "host/sdl/window_painter.hpp"

#include <SDL.h>

#include <chrono>
#include <optional>

namespace tarvel::host {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(1'000'000 / player::Stage::kFramesPerSecond);
// After a stall (a message box, a suspended process) the movie goes on from now instead of racing
// through the frames it missed.
constexpr int kMostFramesBehind = 5;

ShiftState shiftState() {
    SDL_Keymod mod = SDL_GetModState();
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

std::optional<MouseButton> mouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

class Loop {
public:
    Loop(SdlPlatform& platform, TfmMain& form, player::Stage& stage)
        : platform_(platform), form_(form), stage_(stage), painter_(platform.window(), stage) {}

    void run() {
        Clock::time_point nextFrame = Clock::now();
        while (!finished()) {
            Clock::time_point now = Clock::now();
            if (now >= nextFrame) {
                stage_.tick();
                form_.updatePointer();
                painter_.paint(form_.playerBounds());
                stage_.sounding(); // the sound output closes once the last sound has been heard out
                nextFrame += kFrame;
                if (now - nextFrame > kFrame * kMostFramesBehind) nextFrame = now + kFrame;
                continue;
            }
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - now);
            SDL_Event event;
            if (!SDL_WaitEventTimeout(&event, static_cast<int>(wait.count()))) continue;
            handle(event);
            while (!finished() && SDL_PollEvent(&event))
                handle(event);
        }
    }

private:
    bool finished() const { return quit_ || platform_.closeRequested(); }

    void handle(const SDL_Event& event) {
        if (event.type == platform_.postedEventType()) {
            if (auto posted = platform_.takePosted()) form_.postedMouseEvent(*posted);
            return;
        }
        switch (event.type) {
        case SDL_QUIT:
            // Ended from outside (the desktop, a signal): nothing is saved.
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (auto button = mouseButton(event.button.button))
                form_.mousePressed(*button, shiftState(), event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (auto button = mouseButton(event.button.button))
                form_.mouseReleased(*button, shiftState(), event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            form_.mouseMoved(shiftState(), event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
            if (auto key = movieKeyCode(event.key.keysym.sym)) form_.keyPressed(*key, shiftState());
            break;
        case SDL_TEXTINPUT:
            form_.textTyped(event.text.text);
            break;
        default:
            break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            painter_.invalidate();
            painter_.paint(form_.playerBounds());
            break;
        default:
            break;
        }
    }

    SdlPlatform& platform_;
    TfmMain& form_;
    player::Stage& stage_;
    WindowPainter painter_;
    bool quit_ = false;
};

} // namespace

void runMessageLoop(SdlPlatform& platform, TfmMain& form, player::Stage& stage) {
    Loop(platform, form, stage).run();
}

} // namespace tarvel::host
