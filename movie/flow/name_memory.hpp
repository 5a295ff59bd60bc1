// SPDX-License-Identifier: GPL-3.0-or-later
// The name memory (the movie's `_NAMESS`): the last five player names, newest first, with a current
// index for the name-entry screen, and its text form "name|name|" that the host saves.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace flow {

class NameMemory {
public:
    static constexpr int kCapacity = 5;

    std::array<std::string, kCapacity> N;
    int CNT = 0;
    int IND = 0;

    // Puts a name in front. A name already held keeps its place and becomes the current one (its
    // index is returned). "|" would split the text form, so it is left out of the name; a name that
    // is empty then is not kept, since it would end the list when read back.
    std::optional<int> Add(std::string_view AN);
    // The name at `AI`, limited to the last one held; empty when none is held.
    std::string Get(int AI) const;
    std::string Next();
    std::string Prev();

    void StrMake(std::string& vNS) const;
    // Reads up to five names from `vNS` (stopping at one that is empty once cut by limitedName), and empties
    // it.
    void StrGet(std::string& vNS);
};

// A name as it may enter the name memory or a score table: without the field separator "|".
std::string withoutSeparators(std::string_view name);

// A name read back from a saved text, without control characters (a TAB or a line break from a hand-edited
// file would split the score message's fields or a row of the table) and cut to the longest name the name
// field takes (movie::names::kLongestName characters of UTF-8), so that a damaged or hand-made file cannot
// make a name the game never could.
std::string limitedName(std::string_view name);

} // namespace flow
