// SPDX-License-Identifier: GPL-3.0-or-later
// The self-pipe: the handler's write is async-signal-safe, and the pipe turns it into something a thread can
// wait for.
#include "host/end_signals.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace tarvel::host {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t endRequested = 0;
// The pipe's write end, for the handler; -1 while no handler is installed.
std::atomic<int> wakeWriter{-1};
std::array<struct sigaction, kEndSignals.size()> earlierActions{};

extern "C" void onEndSignal(int) {
    const int savedErrno = errno;
    endRequested = 1;
    const int fd = wakeWriter.load();
    if (fd >= 0) {
        const char byte = 1;
        // Non-blocking: when the pipe is full, the waiting thread has a wake-up pending anyway.
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

int pipeReader = -1;

} // namespace

EndSignals::EndSignals(std::function<void()> wake) : wake_(std::move(wake)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot create the signal pipe");
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    pipeReader = fds[0];
    wakeWriter.store(fds[1]);
    endRequested = 0;

    waiter_ = std::thread([this, reader = fds[0]] {
        char bytes[16];
        for (;;) {
            const ssize_t count = ::read(reader, bytes, sizeof bytes);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return; // the write end is closed: the program is ending
            if (wake_) wake_();
        }
    });

    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so that no read or write elsewhere in the program fails because of the signal.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        ::sigaction(kEndSignals[i], &action, &earlierActions[i]);
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        ::sigaction(kEndSignals[i], &earlierActions[i], nullptr);
    const int writer = wakeWriter.exchange(-1);
    ::close(writer);
    waiter_.join();
    ::close(pipeReader);
    pipeReader = -1;
}

bool EndSignals::requested() {
    return endRequested != 0;
}

} // namespace tarvel::host
