// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/mo_file.hpp"

namespace i18n {

namespace {

constexpr std::uint32_t kMagic = 0x950412DE;
constexpr std::uint32_t kSwappedMagic = 0xDE120495;

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    std::optional<std::uint32_t> word(std::uint64_t at) const {
        if (at + 4 > bytes_.size()) return std::nullopt;
        const std::uint8_t* p = bytes_.data() + at;
        if (swapped_)
            return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }

    // The string of the table entry at `entry` (length, offset), which must end in a zero inside the file.
    std::optional<std::string> string(std::uint64_t entry) const {
        auto length = word(entry);
        auto offset = word(entry + 4);
        if (!length || !offset) return std::nullopt;
        const std::uint64_t end = std::uint64_t{*offset} + *length;
        if (end >= bytes_.size() || bytes_[end] != 0) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + *offset, *length);
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool swapped_;
};

} // namespace

const char* MoCatalogue::lookUp(const char* english) const {
    auto it = texts_.find(english);
    return it == texts_.end() ? english : it->second.c_str();
}

std::optional<std::unordered_map<std::string, std::string>> readMo(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 28 || bytes.size() > kMaxMoBytes) return std::nullopt;
    const std::uint32_t magic = Reader(bytes, false).word(0).value_or(0);
    if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
    const Reader read(bytes, magic == kSwappedMagic);
    const auto revision = read.word(4);
    const auto count = read.word(8);
    const auto originals = read.word(12);
    const auto translations = read.word(16);
    // Major revision 0 is the only one; minor revisions add nothing this reader uses.
    if (!revision || (*revision >> 16) != 0 || !count || !originals || !translations) return std::nullopt;
    if (std::uint64_t{*count} * 8 > bytes.size()) return std::nullopt;
    std::unordered_map<std::string, std::string> texts;
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto english = read.string(*originals + i * 8);
        auto translated = read.string(*translations + i * 8);
        if (!english || !translated) return std::nullopt;
        // The header (empty key), plural forms and texts with a context are not the game's.
        if (english->empty() || translated->empty() || english->find('\0') != std::string::npos ||
            english->find('\x04') != std::string::npos)
            continue;
        // A plural entry keeps its forms apart with zeros; the game has none, the first form is taken.
        translated->resize(std::char_traits<char>::length(translated->c_str()));
        texts.emplace(std::move(*english), std::move(*translated));
    }
    return texts;
}

} // namespace i18n
