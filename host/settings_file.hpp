// SPDX-License-Identifier: GPL-3.0-or-later
// The window size kept between runs in the settings file "tq.ini", section SYSTEM, keys WIDTH and HEIGHT, and
// the two display options in section OPTIONS, keys SHOWMOVES and SYMBOLS (0 or 1; off when missing), and
// whether the window was full screen, key FULLSCREEN in the same section.
// Reading never fails: whatever is missing or unreadable takes its default. Any pair of integers read is
// handed on unchanged; the window chooses the size step nearest to it. The file is read through the bounded
// reader: anything but a regular file, or a file that cannot be read, is left alone (and must not be written
// over at close); a file larger than kMaxSettingsFileBytes is set aside like a damaged save file.
//
// Every copy of the game writes only its own keys, into the file as it is at that moment, while holding the
// file's lock (host/file_lock.hpp): two copies closing at once, or one storing its options while another
// stores its window size, each keep the other's keys.
#pragma once

#include "host/ini_profile.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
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

// The movie's display options; both off unless the file says otherwise.
struct DisplayOptions {
    bool showMoves = false;
    bool symbols = false;

    bool operator==(const DisplayOptions&) const = default;
};

// The options `iniText` holds: a key is on when it holds a non-zero integer.
DisplayOptions readDisplayOptions(std::string_view iniText);
// `iniText` with both option keys set (0 or 1), every other line kept.
std::string withDisplayOptions(std::string_view iniText, DisplayOptions options);
DisplayOptions loadDisplayOptions(const std::filesystem::path& path);
// Stores the options in the file at `path`, keeping the rest of it. Throws FileError like saveWindowSize.
void saveDisplayOptions(const std::filesystem::path& path, DisplayOptions options);

// Whether the window was full screen: FULLSCREEN in section OPTIONS holds a non-zero integer.
bool readFullScreen(std::string_view iniText);
bool loadFullScreen(const std::filesystem::path& path);
// Stores FULLSCREEN (0 or 1), keeping the rest of the file. Throws FileError like saveWindowSize.
void saveFullScreen(const std::filesystem::path& path, bool fullScreen);

// The largest settings file read. The real one is two lines; this leaves room for any comments by hand.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// The size that `iniText` holds; each key falls back to its default on its own.
WindowSize readWindowSize(std::string_view iniText);

// `iniText` with WIDTH and HEIGHT set to `size` in decimal, every other line kept.
std::string withWindowSize(std::string_view iniText, WindowSize size);

// What reading the settings file found.
struct SettingsRead {
    enum class Outcome { Missing, Loaded, Unreadable, Damaged };
    Outcome outcome = Outcome::Missing;
    WindowSize size = kDefaultWindowSize; // the defaults unless Loaded
    // Unreadable and Damaged: what the player is told, naming the file and the reason.
    std::string message;
};

// Reads the size stored in the file at `path`; never throws, blocks or swells.
SettingsRead loadSettingsFile(const std::filesystem::path& path);

// The size stored in the file at `path`; the defaults when there is no file or it cannot be used.
WindowSize loadWindowSize(const std::filesystem::path& path);

// Sets each of `values` in `section` of the file at `path`, creating it if needed and keeping every other
// line, as one critical section with every other copy of the game writing it: under the file's lock, the
// file is read as it is now, changed and written (not written at all when nothing changes, so a full disk
// costs nothing then). Throws FileError when the file cannot be read, locked or written; the old file is then
// left as it was. Every writer of the settings file goes through here.
void saveSettingsValues(const std::filesystem::path& path, std::string_view section,
                        std::span<const ProfileValue> values);

// Stores `size` in the file at `path`, creating it if needed and keeping the rest of it.
// Throws FileError when the file cannot be read or written; the old file is then left as it was.
void saveWindowSize(const std::filesystem::path& path, WindowSize size);

} // namespace tarvel::host
