// SPDX-License-Identifier: GPL-3.0-or-later
// Atomic replacing, tidying and setting aside over the Win32 API, with wide paths so that any folder name
// works. Replacing writes a temporary file beside the target, flushes it to the disk, and moves it over the
// old file in one step that is itself written through, as the POSIX version does with fsync and rename.
#include "host/whole_file.hpp"
#include "host/messages.hpp"

#include "host/win32/file_errors.hpp"
#include "host/write_target.hpp"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvel::host {

namespace {

constexpr std::string_view kCannotWrite = N_("cannot write");
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kSetAsideSuffix = ".bad";
// Far more earlier set-aside files than anyone keeps; past them the file stays where it is.
constexpr int kMostSetAsideFiles = 1000;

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
    temporary += "." + std::to_string(GetCurrentProcessId()) + std::string(kTemporarySuffix);
    return temporary;
}

// The process id in a temporary file's name "<file>.<id>.tmp", or 0 when `name` is no such name.
DWORD temporaryOwner(std::wstring_view name, std::wstring_view file) {
    const std::wstring suffix(kTemporarySuffix.begin(), kTemporarySuffix.end());
    if (!name.starts_with(file) || !name.ends_with(suffix)) return 0;
    name.remove_prefix(file.size());
    name.remove_suffix(suffix.size());
    if (name.size() < 2 || name.front() != L'.' || name.size() > 11) return 0;
    unsigned long long id = 0;
    for (wchar_t c : name.substr(1)) {
        if (c < L'0' || c > L'9') return 0;
        id = id * 10 + static_cast<unsigned>(c - L'0');
    }
    return id <= 0xFFFFFFFFull ? static_cast<DWORD>(id) : 0;
}

// A process that cannot be opened for lack of rights runs all the same; one that cannot be found does not.
bool processRuns(DWORD id) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    const bool runs = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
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
    const std::wstring file = path.filename().wstring();
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (auto entry = entries; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (error) return;
        const DWORD owner = temporaryOwner(entry->path().filename().wstring(), file);
        // Another copy of the game may be writing its temporary file right now; only the dead leave theirs.
        if (owner == 0 || (owner != GetCurrentProcessId() && processRuns(owner))) continue;
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) std::filesystem::remove(entry->path(), ignored);
    }
}

// MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses an existing target in the same step as the move.
std::filesystem::path setAsideWithoutReplacing(const std::filesystem::path& path) {
    for (int n = 1; n <= kMostSetAsideFiles; ++n) {
        std::filesystem::path aside = path;
        if (n > 1) aside += "." + std::to_string(n);
        aside += kSetAsideSuffix;
        if (MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            throw win32::fileErrorFromWindows(path, "cannot set aside", error);
    }
    throw FileError(path, "cannot set aside", message(N_("too many earlier files set aside beside it")));
}

void checkReplaceable(const std::filesystem::path& path) {
    const std::filesystem::path temporary = temporaryPathFor(writeTargetOf(path));
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.valid()) throw win32::fileErrorFromWindows(path, kCannotWrite, GetLastError());
}

void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = writeTargetOf(path);
    const std::filesystem::path temporary = temporaryPathFor(target);
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw win32::fileErrorFromWindows(path, kCannotWrite, GetLastError());

    auto fail = [&](DWORD error) {
        if (file.valid()) file.close();
        DeleteFileW(temporary.c_str());
        return win32::fileErrorFromWindows(path, kCannotWrite, error);
    };
    if (!writeAll(file.get(), bytes)) throw fail(GetLastError());
    if (const auto& hook = flushHook()) hook(path);
    if (!FlushFileBuffers(file.get())) throw fail(GetLastError());
    if (!file.close()) throw fail(GetLastError());
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw fail(GetLastError());
}

} // namespace tarvel::host
