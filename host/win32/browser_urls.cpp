// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the movie's web addresses with the desktop's handler for them (ShellExecuteW). Only http and https
// addresses go there: anything else could name a program or a local file, which Windows would start.
#include "host/browser_urls.hpp"

#include "host/web_address.hpp"
#include "host/win32/windows_text.hpp"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace tarvel::host {

BrowserUrls::BrowserUrls(std::function<void(const std::string&)> report, std::string opener)
    : report_(std::move(report)), opener_(std::move(opener)) {}

BrowserUrls::~BrowserUrls() = default;

// The shell hands the address on and keeps no process of ours to collect.
void BrowserUrls::reapFinished() {}

void BrowserUrls::open(std::string_view url, std::string_view) {
    if (!isWebAddress(url)) return;
    const std::string address(url);
    // The shell's handlers may be COM objects; Microsoft asks for COM to be set up on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring wide = win32::wideFromUtf8(address);
    SetLastError(ERROR_SUCCESS);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    const DWORD error = GetLastError();
    if (SUCCEEDED(com)) CoUninitialize();
    // ShellExecuteW reports success with a value above 32.
    if (result <= 32 && report_)
        report_("Cannot open the web page " + address + " in the browser: " +
                win32::describeWindowsError(error != ERROR_SUCCESS ? error : static_cast<DWORD>(result)));
}

} // namespace tarvel::host
