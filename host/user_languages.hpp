// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the player reads, in the order they prefer them: from the environment as gettext reads it,
// and on Windows, when the environment says nothing, the user's language of the system's menus and dialogs.
#pragma once

#include <string>
#include <vector>

namespace tarvel::host {

std::vector<std::string> userLanguages();

} // namespace tarvel::host
