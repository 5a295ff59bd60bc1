// SPDX-License-Identifier: GPL-3.0-or-later
// FileError from a Win32 error code. The common causes (no such file or folder, no permission, a full disk)
// read as they do on other systems, so that the player sees the same words everywhere; any other code is
// described by Windows itself.
#pragma once

#include "host/file_error.hpp"

#include <filesystem>
#include <string_view>

namespace tarvel::host::win32 {

FileError fileErrorFromWindows(const std::filesystem::path& path, std::string_view action,
                               unsigned long code);

// The errno value a Win32 error code stands for, or 0 where there is none.
int errnoFromWindowsError(unsigned long code);

} // namespace tarvel::host::win32
