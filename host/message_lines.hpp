// SPDX-License-Identifier: GPL-3.0-or-later
// Breaks a message into lines for a message box, which shows each line whole: a long error, such as one
// naming a file deep in the folder tree, would otherwise make a box wider than the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel::host {

// `text` with its spaces turned into line breaks so that lines hold at most `width` characters where the
// words allow; a word longer than that stands alone on its line. Line breaks already in the text stay.
std::string wrapMessage(std::string_view text, std::size_t width = 72);

} // namespace tarvel::host
