// Whole-file reading and atomic replacing over POSIX calls, which report the errno that FileError needs.
#include "host/whole_file.hpp"

#include "host/file_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::host {

namespace {

constexpr std::string_view kCannotRead = "cannot read";
constexpr std::string_view kCannotWrite = "cannot write";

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

// Unique per process, so two running games never write into each other's temporary file; a leftover from a
// crashed process with the same id is simply truncated.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    return temporary;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
    FileDescriptor fd(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError::fromErrno(path, kCannotRead, errno);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t count = ::read(fd.get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::fromErrno(path, kCannotRead, errno);
        }
        if (count == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = temporaryPathFor(path);
    FileDescriptor fd(openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid()) throw FileError::fromErrno(path, kCannotWrite, errno);

    auto fail = [&](int errorNumber) {
        if (fd.valid()) fd.close();
        ::unlink(temporary.c_str());
        return FileError::fromErrno(path, kCannotWrite, errorNumber);
    };
    if (!writeAll(fd.get(), bytes)) throw fail(errno);
    if (::fsync(fd.get()) != 0) throw fail(errno);
    if (fd.close() != 0) throw fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) throw fail(errno);
    syncFolderOf(path);
}

} // namespace tarvel::host
