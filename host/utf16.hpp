// SPDX-License-Identifier: GPL-3.0-or-later
// Converts between the UTF-8 text the program works with and the UTF-16 code units that the save file stores.
// Every valid text survives the trip both ways unchanged, characters outside the Basic Multilingual Plane
// included (they become surrogate pairs). What is not valid cannot be carried over as it is and becomes
// U+FFFD REPLACEMENT CHARACTER: in UTF-16 each unpaired surrogate, in UTF-8 each byte that does not start a
// well-formed sequence (overlong forms, encoded surrogates and values above U+10FFFF included). Such text
// comes only from a damaged or hand-made file, and passing it on would hand invalid UTF-8 to text layout.
#pragma once

#include <string>
#include <string_view>

namespace tarvel::host {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace tarvel::host
