// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/message_loop.hpp"

#include "host/end_signals.hpp"
#include "host/sdl/event_wait.hpp"
#include "host/sdl/sdl_keys.hpp"
#include "host/sdl/window_painter.hpp"

#include <SDL.h>

#include "host/frame_pacer.hpp"
#include "host/movie_frames.hpp"

#include <chrono>
#include <optional>

namespace tarvel::host {

namespace {

static_assert(FramePacer::kFrame * player::Stage::kFramesPerSecond == std::chrono::seconds(1));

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
        : platform_(platform), form_(form), stage_(stage), painter_(platform.window(), stage),
          frames_(stage, form, painter_), waiter_(platform.window()) {}

    void run() {
        FramePacer pacer(FramePacer::Clock::now());
        while (!finished()) {
            if (EndSignals::requested()) {
                endOnSignal();
                break;
            }
            FramePacer::Time now = FramePacer::Clock::now();
            if (pacer.due(now)) {
                frames_.frame();
                pacer.framed(now);
                // Nothing moves and nothing will until input: block on the queue instead of ticking.
                if (stage_.waitsForInput()) pacer.sleep();
                continue;
            }
            SDL_Event event;
            std::optional<std::chrono::milliseconds> wait = pacer.wait(now);
            // Any event wakes the loop, also one another thread pushes (see wakeMessageLoop).
            if (wait && waiter_.direct()) {
                // The clock runs: what is queued is taken at once, then the loop sleeps until the next
                // frame or an event, reading the display's connection once a frame (see EventWait).
                if (!SDL_PollEvent(&event)) {
                    waiter_.wait(*wait);
                    continue;
                }
            } else if (wait ? !SDL_WaitEventTimeout(&event, static_cast<int>(wait->count()))
                            : !SDL_WaitEvent(&event)) {
                continue;
            }
            stage_.passIdleFrames(pacer.wake(FramePacer::Clock::now()));
            handle(event);
            while (!finished() && !EndSignals::requested() && SDL_PollEvent(&event))
                handle(event);
        }
    }

private:
    bool finished() const { return quit_ || platform_.closeRequested(); }

    // A signal asked the program to end: it saves as the close button does, and ends even when saving
    // failed, with no message box, since whoever sent the signal will not wait for the player.
    void endOnSignal() {
        form_.EndRequest();
        quit_ = true;
    }

    void handle(const SDL_Event& event) {
        if (event.type == wakeEventType()) return; // it has woken the loop, which is all it is for
        if (event.type == platform_.postedEventType()) {
            if (auto posted = platform_.takePosted()) form_.postedMouseEvent(*posted);
            return;
        }
        switch (event.type) {
        case SDL_QUIT:
            // SDL's own signal handlers and its quit on the last window's close are off: the program ends
            // through the window's close and the end signals, which have their own paths.
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (auto button = mouseButton(event.button.button))
                form_.mousePressed(*button, shiftState(), event.button.x, event.button.y,
                                   event.button.clicks);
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
            // The window manager's close (its button, Alt+F4, the end of the session): the close button's
            // path.
            form_.CloseRequest();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            form_.windowResized();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            painter_.invalidate();
            frames_.paint();
            break;
        default:
            break;
        }
    }

    SdlPlatform& platform_;
    TfmMain& form_;
    player::Stage& stage_;
    WindowPainter painter_;
    MovieFrames frames_;
    EventWait waiter_;
    bool quit_ = false;
};

} // namespace

std::uint32_t wakeEventType() {
    static const std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void wakeMessageLoop() {
    SDL_Event event{};
    event.type = wakeEventType();
    SDL_PushEvent(&event);
    // The loop may sleep outside SDL, on the display's connection, while its clock runs.
    EventWait::wake();
}

void runMessageLoop(SdlPlatform& platform, TfmMain& form, player::Stage& stage) {
    Loop(platform, form, stage).run();
}

} // namespace tarvel::host
