// SPDX-License-Identifier: GPL-3.0-or-later
// The player's languages from the environment, and the reader of compiled catalogues on catalogues made
// here byte by byte, as msgfmt lays them out, and damaged in each way that matters.
#include "i18n/languages.hpp"
#include "i18n/mo_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct LanguageCase {
    std::map<std::string, std::string> environment;
    std::vector<std::string> wanted;
};

TEST(Languages, ComeFromTheEnvironmentAsGettextReadsIt) {
    const LanguageCase cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {{{"LANG", "fr_FR"}}, {"fr_FR", "fr"}},
        {{{"LANG", "ru_RU.UTF-8@cyrillic"}}, {"ru_RU", "ru"}},
        {{{"LANG", "pt_BR.utf8"}}, {"pt_BR", "pt"}},
        {{{"LANG", "C"}}, {}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        // The first locale variable that is set decides; LANGUAGE comes before it.
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, {"it_IT", "it"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, {"es_ES", "es"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:pl"}}, {"nl", "pl", "de_DE", "de"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE", "de"}},
        {{{"LANGUAGE", "pt_BR:pt:en"}}, {"pt_BR", "pt", "en"}},
        // Windows' names read the same; what is no language is left out.
        {{{"LANG", "de-AT"}}, {"de_AT", "de"}},
        {{{"LANG", "es_419"}}, {"es_419", "es"}},
        {{{"LANG", "x"}}, {}},
        {{{"LANG", "../../etc"}}, {}},
        {{{"LANGUAGE", "::de::"}}, {"de"}},
    };
    for (const LanguageCase& c : cases) {
        const auto wanted = i18n::wantedLanguages([&c](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        });
        std::string described;
        for (const auto& [name, value] : c.environment)
            described += name + "=" + value + " ";
        EXPECT_EQ(wanted, c.wanted) << described;
    }
}

// A compiled catalogue of `entries` (sorted by key, as msgfmt sorts them), in either byte order.
std::vector<std::uint8_t> moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                                 bool bigEndian = false) {
    std::vector<std::uint8_t> out;
    auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i)));
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::uint32_t strings = translations + 8 * count;
    word(0x950412DE);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::vector<std::uint8_t> text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys, values;
    for (const auto& [key, value] : entries) {
        keys.emplace_back(static_cast<std::uint32_t>(key.size()),
                          strings + static_cast<std::uint32_t>(text.size()));
        text.insert(text.end(), key.begin(), key.end());
        text.push_back(0);
    }
    for (const auto& [key, value] : entries) {
        values.emplace_back(static_cast<std::uint32_t>(value.size()),
                            strings + static_cast<std::uint32_t>(text.size()));
        text.insert(text.end(), value.begin(), value.end());
        text.push_back(0);
    }
    for (auto [length, offset] : keys) {
        word(length);
        word(offset);
    }
    for (auto [length, offset] : values) {
        word(length);
        word(offset);
    }
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

const std::vector<std::pair<std::string, std::string>> kEntries{
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"GAME OVER", "ИГРА ОКОНЧЕНА"},
    {"HELP", "HILFE"},
    {"ctx\x04word", "Kontext"},
    {"untranslated", ""},
};

TEST(MoFile, ReadsTheTranslationsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        auto texts = i18n::readMo(moFile(kEntries, bigEndian));
        ASSERT_TRUE(texts);
        // The header, a text with a context and an empty translation are none of the game's.
        EXPECT_EQ(*texts, (std::unordered_map<std::string, std::string>{{"GAME OVER", "ИГРА ОКОНЧЕНА"},
                                                                        {"HELP", "HILFE"}}));
        const i18n::MoCatalogue catalogue("ru", *texts);
        EXPECT_STREQ(catalogue.lookUp("HELP"), "HILFE");
        const char* english = "BACK";
        EXPECT_EQ(catalogue.lookUp(english), english);
    }
}

TEST(MoFile, RefusesWhatIsNoCatalogueOrIsDamaged) {
    const std::vector<std::uint8_t> good = moFile(kEntries);
    auto damaged = [&](auto change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    auto setWord = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    const std::vector<std::vector<std::uint8_t>> refused{
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
        damaged([&](auto& b) { setWord(b, 0, 0x12345678); }),
        // A revision this reader does not know.
        damaged([&](auto& b) { setWord(b, 4, 0x00010000); }),
        // More entries than the file can hold.
        damaged([&](auto& b) { setWord(b, 8, 0x7FFFFFFF); }),
        // Tables and strings outside the file.
        damaged([&](auto& b) { setWord(b, 12, 0xFFFFFFF0); }),
        damaged([&](auto& b) { setWord(b, 16, static_cast<std::uint32_t>(b.size())); }),
        damaged([&](auto& b) { setWord(b, 28 + 8, 0xFFFFFFFF); }),
        // A string without its closing zero.
        damaged([&](auto& b) { b.at(good.size() - 1) = 'x'; }),
        // A string whose length runs into the next one.
        damaged([&](auto& b) { setWord(b, 28 + 8, 12); }),
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE(i18n::readMo(refused[i])) << "case " << i;
    EXPECT_TRUE(i18n::readMo(good));
}

} // namespace
