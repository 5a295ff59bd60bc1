// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web_address.hpp"

#include <algorithm>
#include <cctype>

namespace tarvel::host {

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace tarvel::host
