// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/win32/file_errors.hpp"

#include "host/win32/windows_text.hpp"

#include <cerrno>
#include <windows.h>

namespace tarvel::host::win32 {

// Several Win32 codes fold into one errno each: a missing drive or network share reads as ENOENT,
// and a sharing or lock violation reads as EACCES, like a refused permission.
int errnoFromWindowsError(unsigned long code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    // Any code not listed gives 0, which fileErrorFromWindows takes as having no errno and falls
    // back to the system's own wording.
    default:
        return 0;
    }
}

FileError fileErrorFromWindows(const std::filesystem::path& path, std::string_view action,
                               unsigned long code) {
    // For example, ERROR_SHARING_VIOLATION maps to EACCES and goes through fromErrno, while
    // ERROR_INVALID_HANDLE maps to 0 and is described by describeWindowsError.
    if (const int errorNumber = errnoFromWindowsError(code))
        return FileError::fromErrno(path, action, errorNumber);
    return FileError(path, action, describeWindowsError(code));
}

} // namespace tarvel::host::win32
