// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a program to end while it still may (SIGTERM at shutdown or logout, SIGINT from a
// terminal, SIGHUP when the session or terminal goes away) become a request that the main loop carries out
// like a click on the close button. The handler does only what is safe in a handler: it sets a flag and
// writes one byte into a pipe. A thread of its own waits on that pipe and wakes the main loop, which may be
// asleep waiting for input; everything else happens on the main thread.
#pragma once

#include <functional>
#include <thread>

namespace tarvel::host {

class EndSignals {
public:
    // Installs the handlers. `wake` runs on the waiting thread after each signal; it must be safe to call
    // from a thread other than the main one.
    explicit EndSignals(std::function<void()> wake);
    // Puts the earlier handlers back and ends the waiting thread.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether one of the signals has arrived since the handlers were installed.
    static bool requested();

private:
    std::function<void()> wake_;
    std::thread waiter_;
};

} // namespace tarvel::host
