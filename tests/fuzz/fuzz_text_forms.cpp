// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text forms to the flow's readers and to the merge that every save makes: three texts (what
// was loaded, what the game holds now, what is on disk) cut from the input at NUL bytes. Nothing may crash,
// names must come out no longer than the name field allows, and merging must be stable: applying the same
// changes to the merged result again adds nothing when this run changed nothing.
#include "movie/flow/name_memory.hpp"
#include "movie/flow/score_tables.hpp"
#include "movie/flow/text_form_merge.hpp"
#include "movie/names.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view take(std::string_view& rest) {
    const std::size_t cut = rest.find('\0');
    const std::string_view piece = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return piece;
}

std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string a(take(rest)), b(take(rest)), c(take(rest));

    flow::NameMemory names;
    std::string vNS = a;
    names.StrGet(vNS);
    for (int i = 0; i < names.CNT; ++i)
        if (characters(names.N[i]) > static_cast<std::size_t>(movie::names::kLongestName)) std::abort();
    flow::ScoreTables tables;
    tables.StrGet(b);
    for (const std::string& name : tables.N)
        if (characters(name) > static_cast<std::size_t>(movie::names::kLongestName)) std::abort();

    const flow::TextForms merged = flow::mergeOwnChanges({a, b}, {b, c}, {c, a});
    // Nothing changed in this run: the disk's forms come back as the game writes them. The first merge may
    // still hold what a hand-edited file had and a reader drops (control characters in a name), so the
    // forms are taken once as the game writes them, and from then on must stay as they are.
    const flow::TextForms written = flow::mergeOwnChanges({b, c}, {b, c}, merged);
    const flow::TextForms unchanged = flow::mergeOwnChanges({b, c}, {b, c}, written);
    if (unchanged != written) std::abort();
    return 0;
}
