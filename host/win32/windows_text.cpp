// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/win32/windows_text.hpp"

#include <windows.h>

namespace tarvel::host::win32 {

std::wstring wideFromUtf8(std::string_view text) {
    // Empty text returns at once, since a zero-length input would make the conversion call fail
    // and report 0.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call, with no buffer, only counts the UTF-16 units, and the second fills a string
    // of exactly that size. Because the length is passed explicitly, no terminating null is
    // counted or written.
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // This uses the same two calls as wideFromUtf8, counting UTF-8 bytes first and then filling
    // them.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string describeWindowsError(unsigned long code) {
    wchar_t* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address in
    // buffer, hence the cast of &buffer and the LocalFree below. Language 0 lets the system
    // choose.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    // System messages end in a period and CR LF, which are stripped so the text fits mid-sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() &&
           (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    // A code with no system text comes out as "Windows error " and the decimal code.
    if (text.empty()) return "Windows error " + std::to_string(code);
    return utf8FromWide(text);
}

} // namespace tarvel::host::win32
