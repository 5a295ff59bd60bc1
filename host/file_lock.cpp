// SPDX-License-Identifier: GPL-3.0-or-later
// The lock over flock(2): held by the open file, so a killed holder's lock ends with it, and two descriptors
// of one process exclude each other as two processes do.
#include "host/file_lock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvel::host {

namespace {

// How often a waiter tries again: short next to a save, long next to a system call.
constexpr std::chrono::milliseconds kRetryEvery{5};

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience)
    : lockPath_(lockPathFor(file)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int fd;
        do {
            fd = ::open(lockPath_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) throw FileError::fromErrno(file, "cannot write", errno);
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                // No such locks here (some network and user-space file systems): written unlocked.
                ::close(fd);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                throw FileError(file, "cannot write", FileLock::heldTooLong(patience));
            }
            std::this_thread::sleep_for(kRetryEvery);
        }
        // The holder before us removed the file it locked; its name may now belong to a newer lock file.
        if (sameFile(fd, lockPath_)) {
            handle_ = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (handle_ < 0) return;
    // Removed while still held, so that nobody can lock this file once it is gone from its name.
    ::unlink(lockPath_.c_str());
    ::close(static_cast<int>(handle_));
}

} // namespace tarvel::host
