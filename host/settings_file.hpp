// The window size kept between runs in the settings file "tq.ini", section SYSTEM, keys WIDTH and HEIGHT.
// Reading never fails: whatever is missing or unreadable takes its default. Any pair of integers read is
// handed on unchanged, even a size that is not one of the window's four steps or is zero or negative.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvel::host {

inline constexpr std::string_view kSettingsFileName = "tq.ini";

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kDefaultWindowSize{640, 480};

// The size that `iniText` holds; each key falls back to its default on its own.
WindowSize readWindowSize(std::string_view iniText);

// `iniText` with WIDTH and HEIGHT set to `size` in decimal, every other line kept.
std::string withWindowSize(std::string_view iniText, WindowSize size);

// The size stored in the file at `path`; the defaults when there is no file or it cannot be read.
WindowSize loadWindowSize(const std::filesystem::path& path);

// Stores `size` in the file at `path`, creating it if needed and keeping the rest of it.
// Throws FileError when the file cannot be read or written; the old file is then left as it was.
void saveWindowSize(const std::filesystem::path& path, WindowSize size);

} // namespace tarvel::host
