// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded reader over POSIX calls: open non-blocking, check the kind and size of what was opened (not of
// what the path named a moment earlier), read at most one byte past the limit.
#include "host/bounded_file.hpp"
#include "host/messages.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::host {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

BoundedRead failed(BoundedRead::Outcome outcome, std::string reason) {
    BoundedRead result;
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

std::string tooLarge(std::size_t limit) {
    return message(N_("larger than the {limit} bytes such a file can hold"),
                   {{"limit", std::to_string(limit)}});
}

} // namespace

BoundedRead readBoundedFile(const std::filesystem::path& path, std::size_t limit) {
    using Outcome = BoundedRead::Outcome;
    int fd;
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer forever.
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return failed(Outcome::Unreadable, std::strerror(errno));
    }
    Descriptor file(fd);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return failed(Outcome::Unreadable, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return failed(Outcome::Unreadable, message(N_("it is not a regular file")));
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit)
        return failed(Outcome::TooLarge, tooLarge(limit));

    BoundedRead result;
    result.outcome = Outcome::Read;
    // One byte more than allowed: a file that grew past the limit since fstat shows itself by filling it.
    result.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (result.bytes.size() > limit) return failed(Outcome::TooLarge, tooLarge(limit));
            result.bytes.resize(std::min(limit + 1, result.bytes.size() * 2));
        }
        const ssize_t count = ::read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            return failed(Outcome::Unreadable, std::strerror(errno));
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    result.bytes.resize(filled);
    return result;
}

} // namespace tarvel::host
