// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress kept between runs in "tq.game", beside "tq.sav": the movie's own text of the game
// (its format and version are the movie's), which the host stores and hands back without looking inside.
//
// A file that cannot be used (not a regular file, longer than any game the movie writes, unreadable) is
// set aside as "tq.game.bad" (or "tq.game.2.bad" and so on, never over an earlier one) and counts as none; so
// is a file whose text the movie could not take, which the host learns after handing it over. Either way the
// player is told, as for the other files. The file is replaced atomically like the save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::host {

inline constexpr std::string_view kGameFileName = "tq.game";
// The records of the top-ten entries, beside "tq.sav" (movie/flow/score_records.hpp): at most 90 records of
// a few hundred characters, each under 8 KiB; a larger file is set aside like a damaged game file.
inline constexpr std::string_view kRecordFileName = "tq.rec";
inline constexpr std::uintmax_t kMaxRecordFileBytes = 1024 * 1024;
// Well above the movie's longest game text (a few kilobytes), far below anything worth holding in memory.
inline constexpr std::uintmax_t kMaxGameFileBytes = 256 * 1024;

// What reading the file found.
struct GameFileRead {
    // Missing: no file. Read: `text` holds it. SetAside: it could not be used and has been moved out of the
    // way. Unusable: it could not be used, nor moved; it stays where it is.
    enum class Outcome { Missing, Read, SetAside, Unusable };
    Outcome outcome = Outcome::Missing;
    std::string text;
    // SetAside and Unusable: what the player is told, naming the file, the reason and where it went.
    std::string message;
};

// Reads the file, setting an unusable one aside. Never throws, blocks or swells.
GameFileRead readGameFile(const std::filesystem::path& path);

// The file's text as it stands, for a copy about to replace or remove it; nothing when there is no file or
// it cannot be read (it is then left alone).
std::optional<std::string> currentGameText(const std::filesystem::path& path);

// Replaces the file with `text`. Throws FileError naming `path` and the reason; the old file then stays.
void writeGameFile(const std::filesystem::path& path, std::string_view text);

// Removes the file; nothing when there is none. Throws FileError when it stays.
void removeGameFile(const std::filesystem::path& path);

// Renames the file to its first free ".bad" name, since `reason`; returns what the player is told (the
// file stays where it is if that fails, and the message says so).
std::string setGameFileAside(const std::filesystem::path& path, std::string_view reason);

} // namespace tarvel::host
