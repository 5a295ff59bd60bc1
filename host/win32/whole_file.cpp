// Whole-file reading and atomic replacing over the Win32 API, with wide paths so that any folder name works.
// Replacing writes a temporary file beside the target, flushes it to the disk, and moves it over the old file
// in one step that is itself written through, as the POSIX version does with fsync and rename.
#include "host/whole_file.hpp"

#include "host/win32/file_errors.hpp"

#include <windows.h>

#include <algorithm>
#include <string>

namespace tarvel::host {

namespace {

constexpr std::string_view kCannotRead = "cannot read";
constexpr std::string_view kCannotWrite = "cannot write";

// Closes the handle when it goes out of scope, whatever way that happens.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

    // Closing can report a write that failed late (network folders), so the writer must see its result.
    bool close() {
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// Writes everything or returns false with the thread's last error set.
bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

// Unique per process, so two running games never write into each other's temporary file; a leftover from a
// crashed process with the same id is simply overwritten.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(GetCurrentProcessId()) + ".tmp";
    return temporary;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
    // Others may go on reading, writing or replacing the file meanwhile, as they may on POSIX systems.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw win32::fileErrorFromWindows(path, kCannotRead, error);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &count, nullptr))
            throw win32::fileErrorFromWindows(path, kCannotRead, GetLastError());
        if (count == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = temporaryPathFor(path);
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw win32::fileErrorFromWindows(path, kCannotWrite, GetLastError());

    auto fail = [&](DWORD error) {
        if (file.valid()) file.close();
        DeleteFileW(temporary.c_str());
        return win32::fileErrorFromWindows(path, kCannotWrite, error);
    };
    if (!writeAll(file.get(), bytes)) throw fail(GetLastError());
    if (!FlushFileBuffers(file.get())) throw fail(GetLastError());
    if (!file.close()) throw fail(GetLastError());
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw fail(GetLastError());
}

} // namespace tarvel::host
