// SPDX-License-Identifier: GPL-3.0-or-later
// Atomic replacing, tidying and setting aside over POSIX calls, which report the errno that FileError needs.
#include "host/whole_file.hpp"
#include "host/messages.hpp"

#include "host/file_error.hpp"
#include "host/write_target.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tarvel::host {

namespace {

constexpr std::string_view kCannotWrite = N_("cannot write");

// Closes the descriptor when it goes out of scope, whatever way that happens.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closing can report a write that failed late (NFS, quotas), so the writer must see its result.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes everything or returns false with errno set.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. Some file systems refuse fsync on a
// folder; the new file is already complete and in place by then, so that is no reason to report failure.
void syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor fd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kSetAsideSuffix = ".bad";
// Far more earlier set-aside files than anyone keeps; past them the file stays where it is.
constexpr int kMostSetAsideFiles = 1000;

// Unique per process, so two running games never write into each other's temporary file; a leftover from a
// crashed process with the same id is simply truncated.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + std::string(kTemporarySuffix);
    return temporary;
}

// The process id in a temporary file's name "<file>.<id>.tmp", or 0 when `name` is no such name.
pid_t temporaryOwner(std::string_view name, std::string_view file) {
    if (!name.starts_with(file) || !name.ends_with(kTemporarySuffix)) return 0;
    name.remove_prefix(file.size());
    name.remove_suffix(kTemporarySuffix.size());
    if (name.size() < 2 || name.front() != '.' || name.size() > 11) return 0;
    long id = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return 0;
        id = id * 10 + (c - '0');
    }
    return id > 0 && id <= 0x7FFFFFFF ? static_cast<pid_t>(id) : 0;
}

bool processRuns(pid_t id) {
    return ::kill(id, 0) == 0 || errno == EPERM;
}

// Renames without ever replacing an existing `to`: false when `to` exists, errno set on other failures.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP) return false;
    // Nor hard links (FAT): the check and the rename are two steps then.
    std::error_code error;
    if (std::filesystem::exists(to, error) || error) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::function<void(const std::filesystem::path&)>& flushHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

} // namespace

void setFlushHookForTesting(std::function<void(const std::filesystem::path&)> hook) {
    flushHook() = std::move(hook);
}

void removeLeftoverTemporaries(const std::filesystem::path& named) {
    const std::filesystem::path path = writeTargetOf(named);
    const std::string file = path.filename().string();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (auto entry = entries; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (error) return;
        const pid_t owner = temporaryOwner(entry->path().filename().string(), file);
        // Another copy of the game may be writing its temporary file right now; only the dead leave theirs.
        if (owner == 0 || (owner != ::getpid() && processRuns(owner))) continue;
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) std::filesystem::remove(entry->path(), ignored);
    }
}

std::filesystem::path setAsideWithoutReplacing(const std::filesystem::path& path) {
    for (int n = 1; n <= kMostSetAsideFiles; ++n) {
        std::filesystem::path aside = path;
        if (n > 1) aside += "." + std::to_string(n);
        aside += kSetAsideSuffix;
        if (renameWithoutReplacing(path, aside)) return aside;
        if (errno != EEXIST) throw FileError::fromErrno(path, "cannot set aside", errno);
    }
    throw FileError(path, "cannot set aside", message(N_("too many earlier files set aside beside it")));
}

void checkReplaceable(const std::filesystem::path& path) {
    const std::filesystem::path temporary = temporaryPathFor(writeTargetOf(path));
    FileDescriptor fd(openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.valid()) throw FileError::fromErrno(path, kCannotWrite, errno);
    fd.close();
    ::unlink(temporary.c_str());
}

void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = writeTargetOf(path);
    const std::filesystem::path temporary = temporaryPathFor(target);
    FileDescriptor fd(openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid()) throw FileError::fromErrno(path, kCannotWrite, errno);

    auto fail = [&](int errorNumber) {
        if (fd.valid()) fd.close();
        ::unlink(temporary.c_str());
        return FileError::fromErrno(path, kCannotWrite, errorNumber);
    };
    // The permissions of the file replaced, not those a new file gets: its owner may have narrowed them.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd.get(), old.st_mode & 07777) != 0)
        throw fail(errno);
    if (!writeAll(fd.get(), bytes)) throw fail(errno);
    if (const auto& hook = flushHook()) hook(path);
    if (::fsync(fd.get()) != 0) throw fail(errno);
    if (fd.close() != 0) throw fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw fail(errno);
    syncFolderOf(target);
}

} // namespace tarvel::host
