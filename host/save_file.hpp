// SPDX-License-Identifier: GPL-3.0-or-later
// The names and scores kept between runs in the save file "tq.sav": the movie's two text forms, the name
// memory (vNS) and the score tables (vTS), exactly as the movie gave them.
//
// The file is one zlib stream, written at the default level. Uncompressed it holds, little-endian:
//   count1 (signed 32 bits), count1 UTF-16 code units of the names,
//   count2 (signed 32 bits), count2 UTF-16 code units of the scores,
// with no terminators, byte-order mark, magic number or padding.
//
// Reading is forgiving where the format allows it: a file of zero length holds two empty texts, a negative
// count stands for an empty text, uncompressed bytes after the second text are dropped and bytes after the
// zlib stream are not looked at. It is strict where a file cannot be trusted:
// - what cannot be read now (not a regular file, no permission, an I/O error) is unreadable: it is left where
//   it is, and the game must not write over it at close, since it may well hold good tables;
// - what is larger than kMaxSaveFileBytes, is no zlib stream, is cut short, fails its Adler-32 checksum, or
//   counts more code units than follow or than the game can make (kMaxNamesUnits, kMaxScoresUnits) is
//   damaged: it is renamed to "tq.sav.bad" (or "tq.sav.2.bad" and so on, never over an earlier one), so that
//   what may still be rescued from it survives the next save.
// Either way the player is told, with the file's name and the reason.
#pragma once

#include "movie/names.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::host {

inline constexpr std::string_view kSaveFileName = "tq.sav";
// The largest file read: the longest texts the game makes compress to a few kilobytes.
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;
// The longest texts the game makes, in UTF-16 code units, with room for names edited in by hand (each
// character of a name may take two units). The name memory: five names, each with its "|". The tables: 90
// entries of a name, a score of at most 320 digits (the largest double has 309) and two "|".
inline constexpr std::int32_t kLongestNameUnits = 2 * movie::names::kLongestName;
inline constexpr std::int32_t kMaxNamesUnits = 5 * (kLongestNameUnits + 1);
inline constexpr std::int32_t kMaxScoresUnits = 90 * (kLongestNameUnits + 320 + 2);

// Both texts in UTF-8 (see utf16.hpp for what becomes of invalid code units on the way).
struct SavedTexts {
    std::string names;  // vNS
    std::string scores; // vTS

    bool operator==(const SavedTexts&) const = default;
};

// The file's bytes for `texts`. Throws std::length_error when a text is longer than the file may hold.
std::vector<std::uint8_t> encodeSaveFile(const SavedTexts& texts);

// The texts in the bytes of a save file, or nothing when the file is damaged (see above).
std::optional<SavedTexts> decodeSaveFile(std::span<const std::uint8_t> file);

// What reading the file at `path` found.
struct SaveFileRead {
    enum class Outcome { Missing, Loaded, Unreadable, Damaged };
    Outcome outcome = Outcome::Missing;
    SavedTexts texts; // Loaded only
    // Unreadable and Damaged: what the player is told, naming the file, the reason, and for a damaged file
    // where it has been put.
    std::string message;
    // Damaged: where the file has been put.
    std::filesystem::path setAsideAs;
};

// Reads the file at `path`, setting a damaged one aside. Never throws for the file's sake and never blocks or
// swells on whatever lies at the path.
SaveFileRead readSaveFile(const std::filesystem::path& path);

// Replaces the file at `path` with `texts`. Throws FileError naming `path` and the reason; the old file is
// then left as it was.
void writeSaveFile(const std::filesystem::path& path, const SavedTexts& texts);

} // namespace tarvel::host
