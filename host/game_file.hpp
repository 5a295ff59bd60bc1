// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress kept between runs in "tq.game", beside "tq.sav": the movie's own text of the game
// (its format and version are the movie's), which the host stores and hands back without looking inside.
//
// A file that cannot be used (not a regular file, longer than any game the movie writes, unreadable) is
// set aside as "tq.game.bad" (or "tq.game.2.bad" and so on, never over an earlier one) and counts as none; so
// is a file whose text the movie could not take, which the host learns after handing it over. The file is
// replaced atomically like the save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::host {

inline constexpr std::string_view kGameFileName = "tq.game";
// Well above the movie's longest game text (a few kilobytes), far below anything worth holding in memory.
inline constexpr std::uintmax_t kMaxGameFileBytes = 256 * 1024;

// The file's text; nothing when there is none or it is unusable (then it is set aside). Never throws.
std::optional<std::string> readGameFile(const std::filesystem::path& path);

// Replaces the file with `text`. Throws FileError naming `path` and the reason; the old file then stays.
void writeGameFile(const std::filesystem::path& path, std::string_view text);

// Removes the file; nothing when there is none. Throws FileError when it stays.
void removeGameFile(const std::filesystem::path& path);

// Renames the file to its first free ".bad" name, best effort (the file stays where it is if that fails).
void setGameFileAside(const std::filesystem::path& path);

} // namespace tarvel::host
