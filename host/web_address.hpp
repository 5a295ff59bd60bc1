// SPDX-License-Identifier: GPL-3.0-or-later
// Which addresses the game hands to the browser: web pages only, so that a movie can never make the desktop
// open a local file or start a program through some other scheme.
#pragma once

#include <string_view>

namespace tarvel::host {

// Whether `url` starts with "http://" or "https://" (in any case) and has more after it.
bool isWebAddress(std::string_view url);

} // namespace tarvel::host
