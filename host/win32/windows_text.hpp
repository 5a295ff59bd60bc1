// SPDX-License-Identifier: GPL-3.0-or-later
// Text between the game's UTF-8 and the wide (UTF-16) strings of the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace tarvel::host::win32 {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// The system's description of a Win32 error code (GetLastError), in UTF-8 and without a trailing line break.
std::string describeWindowsError(unsigned long code);

} // namespace tarvel::host::win32
