// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/flow/name_memory.hpp"

#include "movie/names.hpp"

#include <algorithm>

namespace flow {

std::string withoutSeparators(std::string_view name) {
    std::string out(name);
    out.erase(std::remove(out.begin(), out.end(), '|'), out.end());
    return out;
}

namespace {

// One pass over the bytes: the C0 set and DEL as one byte, the C1 set as 0xC2 0x80..0x9F.
std::string withoutControlsOnce(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x20 || byte == 0x7F) continue;
        if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

} // namespace

std::string limitedName(std::string_view name) {
    // Dropping one control can join a stray 0xC2 to a byte that made a C1 control with it (malformed text
    // from a hand-edited file), so the filter runs until nothing changes: a name read back must come out
    // exactly as it was written.
    std::string clean = withoutControlsOnce(name);
    for (std::string again = withoutControlsOnce(clean); again != clean; again = withoutControlsOnce(clean))
        clean = std::move(again);
    std::string out;
    int characters = 0;
    for (char c : clean) {
        // A byte that starts a character, not one that continues it.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > movie::names::kLongestName)
            break;
        out += c;
    }
    return out;
}

std::optional<int> NameMemory::Add(std::string_view AN) {
    const std::string name = withoutSeparators(AN);
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < CNT; ++i) {
        if (N[i] == name) {
            IND = i;
            return i;
        }
    }
    if (CNT < kCapacity) ++CNT;
    for (int i = CNT - 1; i >= 1; --i)
        N[i] = N[i - 1];
    N[0] = name;
    return std::nullopt;
}

std::string NameMemory::Get(int AI) const {
    if (CNT == 0) return "";
    return N[std::clamp(AI, 0, CNT - 1)];
}

std::string NameMemory::Next() {
    if (CNT == 0) return "";
    if (++IND >= CNT) IND = 0;
    return N[IND];
}

std::string NameMemory::Prev() {
    if (CNT == 0) return "";
    if (--IND < 0) IND = CNT - 1;
    return N[IND];
}

void NameMemory::StrMake(std::string& vNS) const {
    vNS.clear();
    for (int i = 0; i < CNT; ++i)
        vNS += N[i] + "|";
}

void NameMemory::StrGet(std::string& vNS) {
    CNT = 0;
    std::string_view rest = vNS;
    while (CNT < kCapacity) {
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos) break;
        std::string name = limitedName(rest.substr(0, bar));
        if (name.empty()) break;
        N[CNT++] = std::move(name);
        rest.remove_prefix(bar + 1);
    }
    vNS.clear();
}

} // namespace flow
