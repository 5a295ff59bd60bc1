// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled catalogues (.mo files, as msgfmt writes them), read by the program itself where the platform has
// no gettext of its own. The reader trusts nothing in the file: a table or string outside it, a string
// without its closing zero, or a count beyond what the size allows makes it refuse the whole file.
#pragma once

#include "i18n/catalogue.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace i18n {

class MoCatalogue : public Catalogue {
public:
    MoCatalogue(std::string language, std::unordered_map<std::string, std::string> texts)
        : language_(std::move(language)), texts_(std::move(texts)) {}

    const char* lookUp(const char* english) const override;
    std::string language() const override { return language_; }
    std::size_t size() const { return texts_.size(); }

private:
    std::string language_;
    std::unordered_map<std::string, std::string> texts_;
};

// The largest catalogue read; the game's are a few kilobytes.
inline constexpr std::size_t kMaxMoBytes = 4 * 1024 * 1024;

// The translations in `bytes` (either byte order), without the header entry and without empty ones; nothing
// when the file is not a catalogue or is damaged.
std::optional<std::unordered_map<std::string, std::string>> readMo(std::span<const std::uint8_t> bytes);

} // namespace i18n
