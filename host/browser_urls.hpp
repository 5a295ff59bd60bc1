// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the movie's web addresses in the desktop's browser through xdg-open. The address goes to xdg-open
// as one argument, with no shell in between, so nothing in it is ever run as a command.
#pragma once

#include "player/ports.hpp"

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::host {

class BrowserUrls : public player::UrlPort {
public:
    // `report` tells the user when the browser could not be started.
    explicit BrowserUrls(std::function<void(const std::string&)> report, std::string opener = "xdg-open");
    ~BrowserUrls() override;
    BrowserUrls(const BrowserUrls&) = delete;
    BrowserUrls& operator=(const BrowserUrls&) = delete;

    // Only web addresses (http and https) are opened; the window name has no meaning outside a browser.
    void open(std::string_view url, std::string_view window) override;

private:
    void reapFinished();

    std::function<void(const std::string&)> report_;
    std::string opener_;
    std::vector<pid_t> running_;
};

} // namespace tarvel::host
