// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/event_wait.hpp"

#if defined(__unix__)
#include <SDL_syswm.h>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace tarvel::host {

#if defined(__unix__)

namespace {

// One for the process, never closed: a thread that wakes the loop while it ends must not write into a
// descriptor that was closed and handed out again. Made by the first EventWait, before any thread wakes it.
int wakeDescriptor() {
    static const int descriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return descriptor;
}

int displayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

} // namespace

EventWait::EventWait(SDL_Window* window) : connection_(displayConnection(window)) {
    if (wakeDescriptor() < 0) connection_ = -1;
}

EventWait::Woken EventWait::wait(std::chrono::milliseconds timeout) const {
    pollfd fds[] = {{connection_, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(timeout.count()));
    if (ready <= 0)
        return Woken::TimedOut; // also a signal: the loop looks at its flags before it waits again
    if (fds[1].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = ::read(fds[1].fd, &count, sizeof count);
        return Woken::Wake;
    }
    return Woken::Connection;
}

void EventWait::wake() {
    const int descriptor = wakeDescriptor();
    if (descriptor < 0) return;
    const std::uint64_t one = 1;
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof one);
    errno = savedErrno;
}

#else

EventWait::EventWait(SDL_Window*) {}

EventWait::Woken EventWait::wait(std::chrono::milliseconds timeout) const {
    SDL_Delay(static_cast<Uint32>(timeout.count()));
    return Woken::TimedOut;
}

void EventWait::wake() {}

#endif

} // namespace tarvel::host
