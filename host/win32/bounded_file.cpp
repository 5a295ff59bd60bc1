// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded reader over the Win32 API: open with sharing (others may go on writing or replacing the file),
// check the kind and size of what was opened (not of what the path named a moment earlier), read at most one
// byte past the limit.
#include "host/bounded_file.hpp"
#include "host/messages.hpp"

#include "host/win32/file_errors.hpp"
#include "host/win32/windows_text.hpp"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace tarvel::host {

namespace {

// Closes the handle when it goes out of scope, whatever way that happens.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

BoundedRead failed(BoundedRead::Outcome outcome, std::string reason) {
    BoundedRead result;
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

// The same words as on other systems where the error has an errno counterpart.
std::string reasonFor(DWORD code) {
    if (const int errorNumber = win32::errnoFromWindowsError(code)) return std::strerror(errorNumber);
    return win32::describeWindowsError(code);
}

std::string tooLarge(std::size_t limit) {
    return message(N_("larger than the {limit} bytes such a file can hold"),
                   {{"limit", std::to_string(limit)}});
}

} // namespace

BoundedRead readBoundedFile(const std::filesystem::path& path, std::size_t limit) {
    using Outcome = BoundedRead::Outcome;
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is reported as what it is rather than as a
    // file without permission.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return failed(Outcome::Unreadable, reasonFor(error));
    }

    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed(Outcome::Unreadable, message(N_("it is not a regular file")));
    const ULONGLONG size = (ULONGLONG{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    if (size > limit) return failed(Outcome::TooLarge, tooLarge(limit));

    BoundedRead result;
    result.outcome = Outcome::Read;
    // One byte more than allowed: a file that grew past the limit since its size was asked shows itself by
    // filling it.
    result.bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (result.bytes.size() > limit) return failed(Outcome::TooLarge, tooLarge(limit));
            result.bytes.resize(std::min(limit + 1, result.bytes.size() * 2));
        }
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - filled, 1u << 30));
        DWORD count = 0;
        if (!ReadFile(file.get(), result.bytes.data() + filled, wanted, &count, nullptr))
            return failed(Outcome::Unreadable, reasonFor(GetLastError()));
        if (count == 0) break;
        filled += count;
    }
    result.bytes.resize(filled);
    return result;
}

} // namespace tarvel::host
