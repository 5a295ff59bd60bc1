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
// zlib stream are not looked at. It is strict where a file cannot be trusted: a file that cannot be read, is
// no zlib stream, is cut short, fails its Adler-32 checksum, or counts more code units than follow or than
// kMaxSavedTextUnits, is treated as if there were no file. It is renamed to "tq.sav.bad" (replacing an older
// one) so that the next save does not destroy what may still be rescued from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::host {

inline constexpr std::string_view kSaveFileName = "tq.sav";
inline constexpr std::string_view kSetAsideSuffix = ".bad";

// The longest text the file may hold, in UTF-16 code units. The real texts are a few kilobytes; the limit
// keeps a damaged or hostile count from making the program hold gigabytes.
inline constexpr std::int32_t kMaxSavedTextUnits = 16 * 1024 * 1024;

// Both texts in UTF-8 (see utf16.hpp for what becomes of invalid code units on the way).
struct SavedTexts {
    std::string names;  // vNS
    std::string scores; // vTS

    bool operator==(const SavedTexts&) const = default;
};

// The file's bytes for `texts`. Throws std::length_error when a text is longer than kMaxSavedTextUnits.
std::vector<std::uint8_t> encodeSaveFile(const SavedTexts& texts);

// The texts in the bytes of a save file, or nothing when the file is unusable (see above).
std::optional<SavedTexts> decodeSaveFile(std::span<const std::uint8_t> file);

// The texts of the file at `path`; nothing when there is none or it is unusable, which is then set aside.
// Never throws for the file's sake; setting aside is best effort and leaves the file where it is if it fails.
std::optional<SavedTexts> readSaveFile(const std::filesystem::path& path);

// Replaces the file at `path` with `texts`. Throws FileError naming `path` and the reason; the old file is
// then left as it was.
void writeSaveFile(const std::filesystem::path& path, const SavedTexts& texts);

// Where readSaveFile puts an unusable file.
std::filesystem::path setAsidePath(const std::filesystem::path& path);

} // namespace tarvel::host
