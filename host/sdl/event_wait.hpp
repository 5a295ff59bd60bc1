// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's sleep between two frames while the movie's clock runs. SDL_WaitEventTimeout reads the X
// connection three times before it sleeps (it pumps the connection on entry, again in the video driver's
// wait and once more before polling), which costs a frame of one pulsing ball more system calls than the
// frame itself. Instead the loop takes what is queued with SDL_PollEvent, which pumps once, and then
// sleeps here in one poll() on the display's connection and on a wake-up descriptor that other threads
// write to: an event from the desktop or from another thread still wakes the loop at once.
#pragma once

#include <SDL.h>

#include <chrono>

namespace tarvel::host {

class EventWait {
public:
    // Waits on the connection of the window's display where SDL talks to X; elsewhere (another video
    // driver, another system) direct() is false and the loop waits in SDL.
    explicit EventWait(SDL_Window* window);
    // Waits on `connection`, a descriptor that becomes readable when an event comes.
    explicit EventWait(int connection) : connection_(connection) {}

    bool direct() const { return connection_ >= 0; }

    enum class Woken { TimedOut, Connection, Wake };
    // Sleeps until the connection has something to read, wake() was called (since the last wait that it
    // woke), or `timeout` has passed. Only when the queue is empty and the connection's pending input
    // was taken (SDL_PollEvent answered nothing): what another read put aside would wait for the timeout.
    Woken wait(std::chrono::milliseconds timeout) const;

    // Ends a wait, or the next one; from any thread.
    static void wake();

private:
    int connection_ = -1;
};

} // namespace tarvel::host
