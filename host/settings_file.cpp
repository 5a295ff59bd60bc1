// The window size over the profile-file rules of ini_profile.
#include "host/settings_file.hpp"

#include "host/file_error.hpp"
#include "host/ini_profile.hpp"
#include "host/whole_file.hpp"

#include <optional>
#include <vector>

namespace tarvel::host {

namespace {

constexpr std::string_view kSection = "SYSTEM";
constexpr std::string_view kWidthKey = "WIDTH";
constexpr std::string_view kHeightKey = "HEIGHT";
constexpr std::string_view kOptionsSection = "OPTIONS";
constexpr std::string_view kShowMovesKey = "SHOWMOVES";
constexpr std::string_view kSymbolsKey = "SYMBOLS";

std::int32_t readInteger(std::string_view iniText, std::string_view key, std::int32_t fallback,
                         std::string_view section = kSection) {
    const std::optional<std::string> value = findProfileValue(iniText, section, key);
    if (!value) return fallback;
    return parseProfileInteger(*value).value_or(fallback);
}

// The settings file is single-byte text for the profile rules, and plain bytes for the file functions.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

WindowSize readWindowSize(std::string_view iniText) {
    return {readInteger(iniText, kWidthKey, kDefaultWindowSize.width),
            readInteger(iniText, kHeightKey, kDefaultWindowSize.height)};
}

std::string withWindowSize(std::string_view iniText, WindowSize size) {
    const std::string withWidth = withProfileValue(iniText, kSection, kWidthKey, std::to_string(size.width));
    return withProfileValue(withWidth, kSection, kHeightKey, std::to_string(size.height));
}

WindowSize loadWindowSize(const std::filesystem::path& path) {
    try {
        const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
        if (!bytes) return kDefaultWindowSize;
        return readWindowSize(asText(*bytes));
    } catch (const FileError&) {
        return kDefaultWindowSize;
    }
}

DisplayOptions readDisplayOptions(std::string_view iniText) {
    return {readInteger(iniText, kShowMovesKey, 0, kOptionsSection) != 0,
            readInteger(iniText, kSymbolsKey, 0, kOptionsSection) != 0};
}

std::string withDisplayOptions(std::string_view iniText, DisplayOptions options) {
    const std::string withMoves =
        withProfileValue(iniText, kOptionsSection, kShowMovesKey, options.showMoves ? "1" : "0");
    return withProfileValue(withMoves, kOptionsSection, kSymbolsKey, options.symbols ? "1" : "0");
}

DisplayOptions loadDisplayOptions(const std::filesystem::path& path) {
    try {
        const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
        if (!bytes) return {};
        return readDisplayOptions(asText(*bytes));
    } catch (const FileError&) {
        return {};
    }
}

void saveDisplayOptions(const std::filesystem::path& path, DisplayOptions options) {
    const std::vector<std::uint8_t> old = readWholeFile(path).value_or(std::vector<std::uint8_t>{});
    const std::string text = withDisplayOptions(asText(old), options);
    replaceFileAtomically(path, asBytes(text));
}

void saveWindowSize(const std::filesystem::path& path, WindowSize size) {
    // An existing file that cannot be read is an error rather than an empty start: writing over it would
    // throw away whatever else the user keeps in it.
    const std::vector<std::uint8_t> old = readWholeFile(path).value_or(std::vector<std::uint8_t>{});
    const std::string text = withWindowSize(asText(old), size);
    replaceFileAtomically(path, asBytes(text));
}

} // namespace tarvel::host
