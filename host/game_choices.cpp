// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/game_choices.hpp"

#include "host/bounded_file.hpp"
#include "host/ini_profile.hpp"
#include "host/settings_file.hpp"
#include "host/whole_file.hpp"

#include <cstdint>
#include <vector>

namespace tarvel::host {

namespace {

// Sections and keys are matched ignoring ASCII case, so a hand-edited "[options]" or "level="
// still counts; a key already in the file is rewritten in its own spelling.
constexpr std::string_view kOptionsSection = "OPTIONS";
constexpr std::string_view kLevelKey = "LEVEL";
constexpr std::string_view kVariantKey = "VARIANT";
constexpr std::string_view kPlayersKey = "PLAYERS";
constexpr std::string_view kSoundKey = "SOUND";

// Hands `use` the choices as the section's keys and values; the values' text lives only during the call.
template <typename Use> auto withChoiceValues(const movie::Choices& choices, Use use) {
    // The ProfileValue entries only view these strings, which end when this function returns, so
    // `use` must not keep `values` past its call.
    const std::string level = std::to_string(choices.level);
    const std::string variant = std::to_string(choices.variant);
    const std::string players = std::to_string(choices.players);
    const ProfileValue values[] = {{kLevelKey, level},
                                   {kVariantKey, variant},
                                   {kPlayersKey, players},
                                   {kSoundKey, choices.sound ? "1" : "0"}};
    // Gives back whatever `use` returns: the new text for withGameChoices, nothing for
    // saveGameChoices.
    return use(values);
}

} // namespace

std::optional<movie::Choices> readGameChoices(std::string_view iniText) {
    const std::string_view keys[] = {kLevelKey, kVariantKey, kPlayersKey, kSoundKey};
    // One entry per asked key, in order, so indexes 0 to 3 below stand for LEVEL, VARIANT, PLAYERS
    // and SOUND.
    const std::vector<std::optional<std::string>> values = findProfileValues(iniText, kOptionsSection, keys);
    bool any = false;
    for (const std::optional<std::string>& value : values)
        any = any || value.has_value();
    if (!any) return std::nullopt;
    // Each key falls back alone: with LEVEL=7 and VARIANT=0x2, the level takes its default while
    // the variant reads as 2; a value that does not parse also takes the default.
    const auto number = [&values](int key, int lowest, int highest, int fallback) {
        if (!values[key]) return fallback;
        const std::optional<std::int32_t> value = parseProfileInteger(*values[key]);
        return value && *value >= lowest && *value <= highest ? *value : fallback;
    };
    const movie::Choices defaults;
    // SOUND is read as an integer in 0..1 and turned back into a bool, so SOUND=2 or SOUND=yes
    // keeps the default.
    return movie::Choices{number(0, 1, 3, defaults.level), number(1, 1, 3, defaults.variant),
                          number(2, 1, 2, defaults.players), number(3, 0, 1, defaults.sound ? 1 : 0) != 0};
}

std::string withGameChoices(std::string_view iniText, const movie::Choices& choices) {
    return withChoiceValues(
        choices, [&](const auto& values) { return withProfileValues(iniText, kOptionsSection, values); });
}

std::optional<movie::Choices> loadGameChoices(const std::filesystem::path& path) {
    // What cannot be read gives none; loadSettingsFile has told the player about it already.
    const BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    // Missing, unreadable and too large files all give none here.
    if (file.outcome != BoundedRead::Outcome::Read) return std::nullopt;
    return readGameChoices(asText(file.bytes));
}

void saveGameChoices(const std::filesystem::path& path, const movie::Choices& choices) {
    // saveSettingsValues reads, merges and writes the file while holding its lock.
    withChoiceValues(choices, [&](const auto& values) { saveSettingsValues(path, kOptionsSection, values); });
}

} // namespace tarvel::host
