// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/browser_urls.hpp"

#include "host/web_address.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace tarvel::host {

BrowserUrls::BrowserUrls(std::function<void(const std::string&)> report, std::string opener)
    : report_(std::move(report)), opener_(std::move(opener)) {}

BrowserUrls::~BrowserUrls() {
    reapFinished();
}

// A pid leaves the list when waitpid returns anything but 0: its child has ended and is collected,
// or it cannot be waited for.
void BrowserUrls::reapFinished() {
    // The browser outlives xdg-open; only the finished xdg-open processes are collected, without waiting.
    std::erase_if(running_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void BrowserUrls::open(std::string_view url, std::string_view) {
    reapFinished();
    if (!isWebAddress(url)) return;
    std::string address(url);
    // The address is copied so that the argument ends in a null, which a string_view need not
    // have.
    char* argv[] = {opener_.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the opener up in PATH and returns its error number rather than setting
    // errno.
    int error = ::posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (report_)
            report_("Cannot open the web page " + address + " in the browser: " + opener_ + ": " +
                    std::strerror(error));
        return;
    }
    // Kept so that a later open, or the destructor, collects it.
    running_.push_back(pid);
}

} // namespace tarvel::host
