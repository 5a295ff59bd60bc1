// SPDX-License-Identifier: GPL-3.0-or-later
// The window size over the profile-file rules of ini_profile.
#include "host/settings_file.hpp"
#include "host/messages.hpp"

#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/file_lock.hpp"
#include "host/ini_profile.hpp"
#include "host/whole_file.hpp"

#include <optional>
#include <vector>

namespace tarvel::host {

namespace {

// The window size lives in one section and the display options in another, all in the same file.
constexpr std::string_view kSection = "SYSTEM";
constexpr std::string_view kWidthKey = "WIDTH";
constexpr std::string_view kHeightKey = "HEIGHT";
constexpr std::string_view kOptionsSection = "OPTIONS";
constexpr std::string_view kShowMovesKey = "SHOWMOVES";
constexpr std::string_view kSymbolsKey = "SYMBOLS";
constexpr std::string_view kFullScreenKey = "FULLSCREEN";

} // namespace

WindowSize readWindowSize(std::string_view iniText) {
    const std::string_view keys[] = {kWidthKey, kHeightKey};
    // The values come back in the order of `keys`, with an entry for each key, empty where the key
    // is absent.
    const std::vector<std::optional<std::string>> values = findProfileValues(iniText, kSection, keys);
    // Each dimension falls back on its own: a missing or unreadable height keeps a width that was
    // read.
    auto integer = [](const std::optional<std::string>& value, std::int32_t fallback) {
        return value ? parseProfileInteger(*value).value_or(fallback) : fallback;
    };
    return {integer(values[0], kDefaultWindowSize.width), integer(values[1], kDefaultWindowSize.height)};
}

std::string withWindowSize(std::string_view iniText, WindowSize size) {
    const std::string width = std::to_string(size.width);
    const std::string height = std::to_string(size.height);
    const ProfileValue values[] = {{kWidthKey, width}, {kHeightKey, height}};
    // The sizes are written as decimal text; the rest of the text goes through withProfileValues.
    return withProfileValues(iniText, kSection, values);
}

SettingsRead loadSettingsFile(const std::filesystem::path& path) {
    using Outcome = BoundedRead::Outcome;
    const BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    SettingsRead result;
    switch (file.outcome) {
    // A file that is not there is no error: the result stays as it was constructed and carries no
    // message.
    case Outcome::Missing:
        return result;
    case Outcome::Unreadable:
        // An unreadable file is left untouched and the player is told; the reason from the read is
        // shown in the message.
        result.outcome = SettingsRead::Outcome::Unreadable;
        result.message =
            message(N_("The settings in \"{file}\" cannot be read: {reason}. The file is left as it "
                       "is; the window opens at its usual size."),
                    {{"file", pathText(path)}, {"reason", file.reason}});
        return result;
    // A file over kMaxSettingsFileBytes is moved aside so a fresh one can take its place; the
    // read's reason describes its size.
    case Outcome::TooLarge:
        result.outcome = SettingsRead::Outcome::Damaged;
        try {
            const std::filesystem::path aside = setAsideWithoutReplacing(path);
            result.message =
                message(N_("The settings in \"{file}\" cannot be used: it is {size}. The file has "
                           "been kept as \"{aside}\"."),
                        {{"file", pathText(path)}, {"size", file.reason}, {"aside", pathText(aside)}});
        } catch (const FileError& error) {
            // Left where it is, it must not be written over either.
            result.outcome = SettingsRead::Outcome::Unreadable;
            result.message =
                message(N_("The settings in \"{file}\" cannot be used: it is {size}. It could not be "
                           "set aside ({error}) and is left as it is."),
                        {{"file", pathText(path)}, {"size", file.reason}, {"error", error.what()}});
        }
        return result;
    case Outcome::Read:
        break;
    }
    // The file was read, and missing or bad keys fall back to the defaults one by one.
    result.outcome = SettingsRead::Outcome::Loaded;
    result.size = readWindowSize(asText(file.bytes));
    return result;
}

WindowSize loadWindowSize(const std::filesystem::path& path) {
    // The outcome and the message are dropped; only the size, or its default, is returned.
    return loadSettingsFile(path).size;
}

DisplayOptions readDisplayOptions(std::string_view iniText) {
    const std::string_view keys[] = {kShowMovesKey, kSymbolsKey};
    const std::vector<std::optional<std::string>> values = findProfileValues(iniText, kOptionsSection, keys);
    auto on = [](const std::optional<std::string>& value) {
        // A value is on only when it reads as a non-zero integer; an absent key or a value
        // parseProfileInteger cannot read counts as off.
        return value && parseProfileInteger(*value).value_or(0) != 0;
    };
    return {on(values[0]), on(values[1])};
}

std::string withDisplayOptions(std::string_view iniText, DisplayOptions options) {
    // Options are written as "1" or "0", which readDisplayOptions reads back as on and off.
    const ProfileValue values[] = {{kShowMovesKey, options.showMoves ? "1" : "0"},
                                   {kSymbolsKey, options.symbols ? "1" : "0"}};
    return withProfileValues(iniText, kOptionsSection, values);
}

DisplayOptions loadDisplayOptions(const std::filesystem::path& path) {
    // What cannot be read gives the defaults; loadSettingsFile has told the player about it already.
    const BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    // Missing, unreadable and oversized files all give the default options.
    if (file.outcome != BoundedRead::Outcome::Read) return {};
    return readDisplayOptions(asText(file.bytes));
}

// The settings file's text as it is now, to be written back with changes; an existing file that cannot be
// read is an error rather than an empty start: writing over it would throw away whatever else it holds.
static std::vector<std::uint8_t> currentSettings(const std::filesystem::path& path) {
    // A missing file is no error here: whatever bytes its read carries are the starting text.
    BoundedRead old = readBoundedFile(path, kMaxSettingsFileBytes);
    if (old.outcome == BoundedRead::Outcome::Unreadable || old.outcome == BoundedRead::Outcome::TooLarge)
        throw FileError(path, "cannot read", old.reason);
    return std::move(old.bytes);
}

void saveDisplayOptions(const std::filesystem::path& path, DisplayOptions options) {
    const ProfileValue values[] = {{kShowMovesKey, options.showMoves ? "1" : "0"},
                                   {kSymbolsKey, options.symbols ? "1" : "0"}};
    // This writes the same values as withDisplayOptions, but to the file itself, under its lock.
    saveSettingsValues(path, kOptionsSection, values);
}

bool readFullScreen(std::string_view iniText) {
    const std::string_view keys[] = {kFullScreenKey};
    const std::vector<std::optional<std::string>> values = findProfileValues(iniText, kOptionsSection, keys);
    // A single key, so the one entry in `values` is the full-screen flag; it is off unless it
    // reads as a non-zero integer.
    return values[0] && parseProfileInteger(*values[0]).value_or(0) != 0;
}

bool loadFullScreen(const std::filesystem::path& path) {
    const BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    // Any read other than a full one opens the window at its usual size, not full screen.
    if (file.outcome != BoundedRead::Outcome::Read) return false;
    return readFullScreen(asText(file.bytes));
}

void saveFullScreen(const std::filesystem::path& path, bool fullScreen) {
    const ProfileValue values[] = {{kFullScreenKey, fullScreen ? "1" : "0"}};
    saveSettingsValues(path, kOptionsSection, values);
}

// Reading, changing and writing all happen under one file lock, so another save that takes the
// same lock cannot slip in between and have its change lost.
void saveSettingsValues(const std::filesystem::path& path, std::string_view section,
                        std::span<const ProfileValue> values) {
    withFileLock(path, [&] {
        // currentSettings throws when the old file cannot be read, so nothing is written over it.
        const std::vector<std::uint8_t> old = currentSettings(path);
        const std::string text = withProfileValues(asText(old), section, values);
        // The file is replaced only when the text differs, so saving unchanged values leaves it
        // alone.
        if (text != asText(old)) replaceFileAtomically(path, asBytes(text));
    });
}

void saveWindowSize(const std::filesystem::path& path, WindowSize size) {
    const std::string width = std::to_string(size.width);
    const std::string height = std::to_string(size.height);
    const ProfileValue values[] = {{kWidthKey, width}, {kHeightKey, height}};
    // The window size goes into its own section, alongside the options already in the file.
    saveSettingsValues(path, kSection, values);
}

} // namespace tarvel::host
