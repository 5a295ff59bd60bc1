// SPDX-License-Identifier: GPL-3.0-or-later
// The lock over LockFileEx. The lock file is opened to be deleted when its last handle closes: while
// waiters still hold it open its name cannot be taken by a new file, so they all lock the same one.
#include "host/file_lock.hpp"

#include "host/win32/file_errors.hpp"

#include <windows.h>

#include <string>
#include <thread>

namespace tarvel::host {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{5};

} // namespace

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience)
    : lockPath_(lockPathFor(file)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const HANDLE lock =
            CreateFileW(lockPath_.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (lock == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A lock file on its way out refuses to be opened until the waiters that still hold it have
            // had their turn; a folder that may not be written refuses it with the same code, and then no
            // lock file stands there.
            const bool onItsWayOut = error == ERROR_DELETE_PENDING ||
                                     (error == ERROR_ACCESS_DENIED &&
                                      GetFileAttributesW(lockPath_.c_str()) != INVALID_FILE_ATTRIBUTES);
            if (!onItsWayOut || std::chrono::steady_clock::now() >= deadline)
                throw win32::fileErrorFromWindows(file, "cannot write", error);
            std::this_thread::sleep_for(kRetryEvery);
            continue;
        }
        for (;;) {
            OVERLAPPED whole{};
            if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
                handle_ = reinterpret_cast<std::intptr_t>(lock);
                return;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
                // No such locks here: written unlocked.
                CloseHandle(lock);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                CloseHandle(lock);
                throw FileError(file, "cannot write", FileLock::heldTooLong(patience));
            }
            std::this_thread::sleep_for(kRetryEvery);
        }
    }
}

FileLock::~FileLock() {
    // Closing the last handle deletes the lock file; the lock ends with the handle.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace tarvel::host
