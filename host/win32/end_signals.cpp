// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no SIGTERM or SIGHUP to send a program: a console's Ctrl+C and Ctrl+Break, its closing, and the
// user's logoff or the system's shutdown reach the program as console control events instead, each on a
// thread that the system starts for it. That thread is the waiting thread here: it sets the flag and wakes
// the main loop. For closing, logoff and shutdown the process is ended as soon as the handler returns, so
// the handler waits (a little less than the five seconds the system allows) until the main loop has saved
// and the handlers are taken down.
#include "host/end_signals.hpp"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace tarvel::host {

namespace {

constexpr DWORD kMillisecondsToSave = 4500;

std::atomic<bool> endRequested{false};
// The wake-up of the handlers now installed, and the event that says the program is done with them.
std::function<void()>* wakeUp = nullptr;
HANDLE finished = nullptr;

BOOL WINAPI onControlEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    endRequested = true;
    if (wakeUp && *wakeUp) (*wakeUp)();
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && finished)
        WaitForSingleObject(finished, kMillisecondsToSave);
    return TRUE;
}

} // namespace

EndSignals::EndSignals(std::function<void()> wake) : wake_(std::move(wake)) {
    finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!finished) throw std::runtime_error("cannot create the end event");
    endRequested = false;
    wakeUp = &wake_;
    if (!SetConsoleCtrlHandler(onControlEvent, TRUE)) {
        wakeUp = nullptr;
        CloseHandle(finished);
        finished = nullptr;
        throw std::runtime_error("cannot install the end handler");
    }
}

EndSignals::~EndSignals() {
    SetConsoleCtrlHandler(onControlEvent, FALSE);
    wakeUp = nullptr;
    // A handler still waiting may return now: the program has saved and is ending. The event stays open, as
    // such a handler may not have returned yet; the program ends soon after anyway.
    SetEvent(finished);
}

bool EndSignals::requested() {
    return endRequested;
}

} // namespace tarvel::host
